#include "fields/fi_choice.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "fields/field_screen.h"

namespace qpt {

namespace {

// The two kinds word their index messages differently.
const char* ErrorWord(const char* className) {
  return std::strcmp(className, "FI_ENUM") == 0 ? "Error!" : "ERROR!";
}

}  // namespace

FI_CHOICE::FI_CHOICE(std::uint16_t kindBit, const char* className, std::string_view identifier,
                     FI_ARRAY* array, int choiceCount, std::uint8_t defaultCode,
                     int defaultPosition, int width, const FieldShape& shape)
    : FI_BASE(kindBit, identifier, array, shape),
      className_(className),
      choices_(static_cast<std::size_t>(std::clamp(choiceCount, 1, 255))),
      width_(static_cast<std::uint8_t>(std::clamp(width, 0, 255))),
      defaultCode_(defaultCode),
      defaultPosition_(static_cast<std::uint8_t>(std::clamp(defaultPosition, 0, ChoiceCount() - 1))),
      positions_(static_cast<std::size_t>(TotalElements()), std::int16_t{defaultPosition_}) {
  choices_[defaultPosition_].code = defaultCode_;
}

const FI_CHOICE::Choice& FI_CHOICE::GetChoice(int position) const {
  static const Choice kNone;
  if (position < 0 || position >= ChoiceCount()) return kNone;
  return choices_[static_cast<std::size_t>(position)];
}

bool FI_CHOICE::SetChoice(int position, std::string_view text, std::int32_t code) {
  if (position < 0 || position >= ChoiceCount()) return false;
  choices_[static_cast<std::size_t>(position)] = Choice{std::string(text), code};
  return true;
}

int FI_CHOICE::GetEnumPosition(int index) const {
  if (!IsValidIndex(index)) {
    ShowFieldError("%s Index %d is invalid in %s::GetEnumPosition()", ErrorWord(className_),
                   index, className_);
    return 0;
  }
  return positions_[static_cast<std::size_t>(index)];
}

bool FI_CHOICE::SetEnumPosition(int position, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError("%s Index %d is invalid in %s::SetEnumPosition()", ErrorWord(className_),
                   index, className_);
    return false;
  }
  if (position < 0 || position >= ChoiceCount()) {
    ShowFieldError("%s Position %d is invalid in %s::SetEnumPosition()", ErrorWord(className_),
                   position, className_);
    return false;
  }
  positions_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(position);
  return true;
}

std::int32_t FI_CHOICE::GetEnumCode(int index) const {
  return GetChoice(GetEnumPosition(index)).code;
}

const std::string& FI_CHOICE::GetEnumString(int index) const {
  return GetChoice(GetEnumPosition(index)).text;
}

bool FI_CHOICE::SetValueByCode(std::int16_t code, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid in %s::SetValueByCode()", index, className_);
    return false;
  }
  const std::int32_t wanted = code;  // sign-extended
  auto& position = positions_[static_cast<std::size_t>(index)];
  for (int p = 0; p < ChoiceCount(); ++p) {
    if (choices_[static_cast<std::size_t>(p)].code == wanted) {
      position = static_cast<std::int16_t>(p);
      return true;
    }
  }
  position = static_cast<std::int16_t>(ChoiceCount() - 1);
  return false;
}

int FI_CHOICE::FindChoice(std::string_view text) const {
  for (int p = 0; p < ChoiceCount(); ++p) {
    if (choices_[static_cast<std::size_t>(p)].text == text) return p;
  }
  return -1;
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

int FI_CHOICE::FindTypedChoice(std::string_view text) const {
  if (const int exact = FindChoice(text); exact >= 0) return exact;
  const std::string_view wanted = Trimmed(text);
  int found = -1;
  for (int p = 0; p < ChoiceCount(); ++p) {
    if (!SameIgnoringCase(Trimmed(choices_[static_cast<std::size_t>(p)].text), wanted)) continue;
    if (found >= 0) return -1;  // two choices differ only in case: the text decides nothing
    found = p;
  }
  return found;
}

std::string FI_CHOICE::ChoiceList() const {
  std::string list;
  for (const Choice& choice : choices_) {
    if (!list.empty()) list += ", ";
    list += "\"" + choice.text + "\"";
  }
  return list;
}

bool FI_CHOICE::SetValueByStr(std::string_view text, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid in %s::SetValueByStr()", index, className_);
    return false;
  }
  const int position = FindChoice(text);
  if (position < 0) {
    const std::string shown(text);
    ShowFieldError("ERROR! Str %s is invalid in %s::SetValueByStr()", shown.c_str(), className_);
    return false;
  }
  positions_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(position);
  return true;
}

FI_ENUM::FI_ENUM(std::string_view identifier, FI_ARRAY* array, int choiceCount,
                 std::uint8_t defaultCode, int defaultPosition, int width,
                 const FieldShape& shape)
    : FI_CHOICE(field_flag::kChoice, "FI_ENUM", identifier, array, choiceCount, defaultCode,
                defaultPosition, width, shape) {}

FI_BUTT::FI_BUTT(std::string_view identifier, FI_ARRAY* array, int choiceCount,
                 std::uint8_t defaultCode, int defaultPosition, int width,
                 const FieldShape& shape)
    : FI_CHOICE(field_flag::kButton, "FI_BUTT", identifier, array, choiceCount, defaultCode,
                defaultPosition, width, shape) {}

}  // namespace qpt
