#include "forms/array_group.h"

#include "fields/fi_array.h"
#include "fields/field_screen.h"
#include "forms/form_codes.h"

namespace qpt {

FI_ARRAY_GROUP::FI_ARRAY_GROUP(FI_ARRAY& array, int accessLevel, int left, int top, int width,
                               int height, std::int16_t help)
    : UI_WINDOW(left, top, width, height, 0, help), array_(array) {
  SetKindCode(ID_ARRAY_GROUP);
  array_.SetGroupWindow(this);
  Screen().GateByLevel(array_, accessLevel, 0);
}

FI_ARRAY_GROUP::~FI_ARRAY_GROUP() {
  if (array_.GetGroupWindow() == this) array_.SetGroupWindow(nullptr);
  // The editors go first, while the items they point at are still known.
  Destroy();
}

}  // namespace qpt
