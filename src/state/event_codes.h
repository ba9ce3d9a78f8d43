// The event codes that the field model and the window toolkit both pass: the
// events an editor commits on and the code a check or rule rejects with.
// They are the toolkit's own codes (toolkit/event.h has the rest); the field
// model, which never includes the toolkit, takes them from here.
#pragma once

#include <cstdint>

namespace qpt {

using EVENT_CODE = std::int16_t;

inline constexpr EVENT_CODE L_SELECT = 1002;      // select, confirm (Enter)
inline constexpr EVENT_CODE S_ERROR = -1;         // rejected (user functions, checks, rules)
inline constexpr EVENT_CODE S_FOCUS_LOST = -13;   // the object lost the input focus
inline constexpr EVENT_CODE S_CURRENT = -204;     // the object became current

}  // namespace qpt
