#include "fields/fi_string.h"

#include <algorithm>

#include "fields/field_screen.h"

namespace qpt {

namespace {

// What a C text of the radio's coding holds: everything up to a zero byte.
std::string_view UpToZero(std::string_view text) {
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

}  // namespace

FI_STRING::FI_STRING(std::string_view identifier, FI_ARRAY* array, std::string_view defaultText,
                     int maxLength, std::uint8_t stringFlags, const FieldShape& shape)
    : FI_BASE(field_flag::kText, identifier, array, shape),
      stringFlags_(stringFlags),
      elementSize_(std::clamp(maxLength, 0, 255) + 1),
      defaultText_(UpToZero(defaultText)),
      texts_(static_cast<std::size_t>(TotalElements()), GetDefaultData()) {}

const std::string& FI_STRING::GetValue(int index) const {
  static const std::string kSpace = " ";
  if (!IsValidIndex(index)) {
    ShowFieldError(
        "ERROR! Function FI_STRING::GetValue\nIndex %d out of bounds, index should be no "
        "greater than %d",
        index, TotalElements() - 1);
    return kSpace;
  }
  return texts_[static_cast<std::size_t>(index)];
}

bool FI_STRING::SetValue(std::string_view text, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError(
        "ERROR! Function FI_STRING::SetValue\nIndex %d out of bounds, index should be no "
        "greater than %d",
        index, TotalElements() - 1);
    return false;
  }
  const std::string_view stored = UpToZero(text);
  if (stored.size() >= static_cast<std::size_t>(elementSize_)) {
    const std::string shown(stored);
    ShowFieldError("ERROR! Function FI_STRING::SetValue\nString %s should be no longer than %d",
                   shown.c_str(), elementSize_ - 1);
    return false;
  }
  texts_[static_cast<std::size_t>(index)] = stored;
  return true;
}

std::string FI_STRING::GetDefaultData() const {
  std::string text = (stringFlags_ & string_flag::kDefaultCallback)
                         ? (default_ ? default_() : std::string())
                         : defaultText_;
  text.resize(std::min(UpToZero(text).size(), static_cast<std::size_t>(MaxLength())));
  return text;
}

void FI_STRING::SetDefaultCallback(TextCallback callback) {
  default_ = std::move(callback);
  stringFlags_ = static_cast<std::uint8_t>(stringFlags_ | string_flag::kDefaultCallback);
}

}  // namespace qpt
