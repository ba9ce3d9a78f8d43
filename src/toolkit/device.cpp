#include "toolkit/device.h"

namespace qpt {

EVENT_CODE UI_DEVICE::Event(const UI_EVENT& event) {
  if (event.rawCode == D_OFF || event.rawCode == D_ON) state_ = event.rawCode;
  return state_;
}

}  // namespace qpt
