#include "forms/headless_forms.h"

namespace qpt {

HEADLESS_FORMS::HEADLESS_FORMS()
    : display_(UI_HEADLESS_DISPLAY::Text(80, 25)),
      events_(display_.get()),
      windows_(display_.get(), &events_) {}

}  // namespace qpt
