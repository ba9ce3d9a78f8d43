// Shared vocabulary of the field model: the flags word, the event codes the
// edit protocols handle, and the callback shapes the form rules attach.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

// Event codes that reach the edit protocols, and what callbacks return.
using EventCode = std::int16_t;
namespace field_event {
inline constexpr EventCode kConfirm = 1002;        // the user confirmed the value (Enter)
inline constexpr EventCode kFocusLost = -13;       // the editor lost the input focus
inline constexpr EventCode kBecameCurrent = -204;  // the editor became current
// What a choice list passes its rule on kBecameCurrent.
inline constexpr EventCode kChoiceCurrent = 10070;
inline constexpr EventCode kReject = -1;           // a check or rule rejects the edit
}  // namespace field_event

// Callbacks. Before a check or rule runs, the item's CurrentIndex() (and for
// an array member the current row on the screen) name the element edited.
using ValueCallback = std::function<std::int32_t()>;     // bound, step, default: stored units
using TextCallback = std::function<std::string()>;       // default text
using CheckCallback = std::function<EventCode()>;        // -1 rejects
using RuleCallback = std::function<EventCode(EventCode)>;  // gets the committing event; -1 rejects

}  // namespace qpt
