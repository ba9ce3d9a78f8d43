// Shared vocabulary of the field model: the flags word, the event codes the
// edit protocols handle, and the callback shapes the form rules attach.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/event_codes.h"

namespace qpt {

// Flags word of every field item: kind bits and state bits.
namespace field_flag {
inline constexpr std::uint16_t kRulesSuspended = 0x0001;   // rule not run, checks still run
inline constexpr std::uint16_t kCallbackRunning = 0x0002;  // re-entry guard: no check, no rule
inline constexpr std::uint16_t kNumeric = 0x0004;          // FI_INTEGER
inline constexpr std::uint16_t kText = 0x0008;             // FI_STRING
inline constexpr std::uint16_t kChoice = 0x0010;           // FI_ENUM
inline constexpr std::uint16_t kButton = 0x0020;           // FI_BUTT
inline constexpr std::uint16_t kArray = 0x0040;            // FI_ARRAY
inline constexpr std::uint16_t kMember = 0x0080;           // member of an array
inline constexpr std::uint16_t kRejected = 0x0100;         // last commit rejected, old value back
inline constexpr std::uint16_t kRulesSuppressed = 0x0200;  // rules off while validating
inline constexpr std::uint16_t kHoldCommit = 0x0400;       // skip next number commit / button step
inline constexpr std::uint16_t kNotSelectable = 0x0800;    // place editors not selectable
inline constexpr std::uint16_t kChecksSuppressed = 0x1000; // checks and rules off
inline constexpr std::uint16_t kKindBits = kNumeric | kText | kChoice | kButton | kArray;
}  // namespace field_flag

// FI_INTEGER::boundFlags: which values come from callbacks.
namespace bound_flag {
inline constexpr std::uint8_t kLower = 0x01;
inline constexpr std::uint8_t kUpper = 0x02;
inline constexpr std::uint8_t kStep = 0x04;
inline constexpr std::uint8_t kDefault = 0x08;
}  // namespace bound_flag

// FI_INTEGER::scaleFlags.
namespace scale_flag {
inline constexpr std::uint8_t kMega = 0x01;       // scale 1 000 000 (wins over kKilo)
inline constexpr std::uint8_t kKilo = 0x02;       // scale 1 000
inline constexpr std::uint8_t kZeroEmpty = 0x04;  // an editor whose value is 0 shows empty
}  // namespace scale_flag

// FI_STRING::stringFlags.
namespace string_flag {
inline constexpr std::uint8_t kDefaultCallback = 0x08;
}  // namespace string_flag

// The events the edit protocols commit on are the toolkit's L_SELECT,
// S_FOCUS_LOST and S_CURRENT, and a check or rule rejects with S_ERROR
// (state/event_codes.h); what callbacks return is such a code.
namespace field_event {
// What a choice list passes its rule when it becomes current (S_CURRENT).
inline constexpr EVENT_CODE kChoiceCurrent = 10070;
}  // namespace field_event

// Callbacks. Before a check or rule runs, the item's CurrentIndex() (and for
// an array member the current row on the screen) name the element edited.
using ValueCallback = std::function<std::int32_t()>;  // bound, step, default: stored units
using TextCallback = std::function<std::string()>;    // default text
using CheckCallback = std::function<EVENT_CODE()>;    // S_ERROR rejects
// Gets the committing event; S_ERROR rejects.
using RuleCallback = std::function<EVENT_CODE(EVENT_CODE)>;

}  // namespace qpt
