// A form's rules as data: a table of its fields and the callbacks the form
// gives each, attached to the items of the field dictionary by identifier.
// Every form's rule file gives such a table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "fields/field_types.h"

namespace qpt {

class FIELD_LIST;

// One field and the callbacks its form gives it. Which callbacks an item can
// take depends on its kind: a number takes defaultValue, lower, upper, step
// and rule; a text defaultText, check and rule; a choice list or button
// check and rule.
struct FormRule {
  std::string_view identifier;
  std::int32_t (*defaultValue)() = nullptr;
  std::int32_t (*lower)() = nullptr;
  std::int32_t (*upper)() = nullptr;
  std::int32_t (*step)() = nullptr;
  std::string (*defaultText)() = nullptr;
  EVENT_CODE (*check)() = nullptr;
  EVENT_CODE (*rule)(EVENT_CODE) = nullptr;
};

// Bounds and step of a number field, in stored units.
struct NumberLimits {
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  std::int32_t step = 1;
  bool operator==(const NumberLimits&) const = default;
};

// A wide intermediate brought back to stored units, saturating: rules work in
// 64 bits so that values loaded from a file far outside their range cannot
// overflow; within range the results are those of 32-bit arithmetic.
constexpr std::int32_t NarrowToStored(std::int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(v);
}

// True when a rule was committed by one of `events`; the rules of the
// forms each act on their own set of committing events.
inline bool IsOneOf(EVENT_CODE event, std::initializer_list<EVENT_CODE> events) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Attaches every callback of the table to the item of its identifier. An
// identifier the list lacks, or a callback its item's kind cannot take, is
// reported in the error window and skipped; the rest is attached. Returns
// the number of entries that could not be attached in full.
int AttachFormRules(FIELD_LIST& list, std::span<const FormRule> rules);

}  // namespace qpt
