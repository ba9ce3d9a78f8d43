// Choice items: FI_ENUM (a drop-down choice list) and FI_BUTT (a button that
// steps to the next choice). Each element holds a position in the item's
// choice table; each choice has a text and the 32-bit code the radio stores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fi_base.h"

namespace qpt {

// What FI_ENUM and FI_BUTT share; they differ in their editors and in the
// class named by their messages.
class FI_CHOICE : public FI_BASE {
 public:
  struct Choice {
    std::string text;
    std::int32_t code = 0;
  };

  int ChoiceCount() const { return static_cast<int>(choices_.size()); }
  const Choice& GetChoice(int position) const;  // an empty choice outside the table
  // Defines choice number position; false when position is outside the table.
  bool SetChoice(int position, std::string_view text, std::int32_t code);

  // The element's position. Invalid index: its message, result 0.
  int GetEnumPosition(int index) const;
  // Invalid index, or a position outside the table: its message, false,
  // nothing changed.
  bool SetEnumPosition(int position, int index);
  std::int32_t GetEnumCode(int index) const;
  const std::string& GetEnumString(int index) const;

  // Selects the first choice whose code equals code sign-extended from 16
  // bits; when none does, the last choice and false. An invalid index shows
  // its message and changes nothing.
  bool SetValueByCode(std::int16_t code, int index);
  // Selects the first choice whose text equals the text exactly; none: the
  // Str message, false, position unchanged.
  bool SetValueByStr(std::string_view text, int index);
  // First position whose text equals the text, or -1.
  int FindChoice(std::string_view text) const;
  // As a technician types a choice: the exact text, else the one choice that
  // equals it ignoring letter case and blanks at its ends; -1 for none, or
  // when it fits more than one choice.
  int FindTypedChoice(std::string_view text) const;
  // The choice texts in position order, each in double quotes, separated by
  // ", " ("\"Enabled\", \"Disabled\"").
  std::string ChoiceList() const;

  int Width() const { return width_; }
  std::uint8_t DefaultCode() const { return defaultCode_; }
  int DefaultPosition() const { return defaultPosition_; }

  // Callbacks, attached by the form rules after the dictionary is built.
  void SetCheck(CheckCallback check) { check_ = std::move(check); }
  void SetRule(RuleCallback rule) { rule_ = std::move(rule); }
  const CheckCallback& Check() const { return check_; }
  const RuleCallback& Rule() const { return rule_; }
  bool HasCheck() const { return static_cast<bool>(check_); }
  bool HasRule() const { return static_cast<bool>(rule_); }

 protected:
  // choiceCount choices with empty texts; entry defaultPosition gets
  // defaultCode; every element starts at defaultPosition.
  FI_CHOICE(std::uint16_t kindBit, const char* className, std::string_view identifier,
            FI_ARRAY* array, int choiceCount, std::uint8_t defaultCode, int defaultPosition,
            int width, const FieldShape& shape);

 private:
  const char* className_;  // "FI_ENUM" or "FI_BUTT", for the messages
  std::vector<Choice> choices_;
  std::uint8_t width_;
  std::uint8_t defaultCode_;
  std::uint8_t defaultPosition_;
  CheckCallback check_;
  RuleCallback rule_;
  std::vector<std::int16_t> positions_;
};

class FI_ENUM : public FI_CHOICE {
 public:
  FI_ENUM(std::string_view identifier, FI_ARRAY* array, int choiceCount,
          std::uint8_t defaultCode, int defaultPosition, int width,
          const FieldShape& shape = {});
};

class FI_BUTT : public FI_CHOICE {
 public:
  FI_BUTT(std::string_view identifier, FI_ARRAY* array, int choiceCount,
          std::uint8_t defaultCode, int defaultPosition, int width,
          const FieldShape& shape = {});
};

}  // namespace qpt
