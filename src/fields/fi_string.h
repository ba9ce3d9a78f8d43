// FI_STRING: texts of a fixed maximum length, with an optional check and rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fi_base.h"

namespace qpt {

class FI_STRING : public FI_BASE {
 public:
  // maxLength characters at most; elementSize is maxLength + 1 (room for the
  // terminator of the radio's and the data file's coding).
  // stringFlags bit 3 (string_flag::kDefaultCallback): the default text comes
  // from a callback (an empty text until one is attached).
  FI_STRING(std::string_view identifier, FI_ARRAY* array, std::string_view defaultText,
            int maxLength, std::uint8_t stringFlags = 0, const FieldShape& shape = {});

  // The element's text. Invalid index: its message, and a text of one space.
  const std::string& GetValue(int index) const;
  // Stores the text (up to a zero byte, if any) when shorter than
  // elementSize; else the length message and false, element unchanged.
  bool SetValue(std::string_view text, int index);

  // The default text, or the callback's (cut to the maximum length).
  std::string GetDefaultData() const;

  int ElementSize() const { return elementSize_; }
  int MaxLength() const { return elementSize_ - 1; }
  std::uint8_t StringFlags() const { return stringFlags_; }

  // Callbacks, attached by the form rules after the dictionary is built.
  void SetDefaultCallback(TextCallback callback);
  void SetCheck(CheckCallback check) { check_ = std::move(check); }
  void SetRule(RuleCallback rule) { rule_ = std::move(rule); }
  const CheckCallback& Check() const { return check_; }
  const RuleCallback& Rule() const { return rule_; }
  bool HasCheck() const { return static_cast<bool>(check_); }
  bool HasRule() const { return static_cast<bool>(rule_); }

 private:
  std::uint8_t stringFlags_;
  int elementSize_;
  std::string defaultText_;
  TextCallback default_;
  CheckCallback check_;
  RuleCallback rule_;
  std::vector<std::string> texts_;
};

}  // namespace qpt
