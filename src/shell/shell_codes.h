// The event codes of the shell: the main window's commands, what the buttons
// of the message box and of the question window put, and what the exit
// function returns. Codes that layers below pass as well are named there:
// Read, Program and Load in radiodb/data_commands.h; Print, the close
// request, the withdrawn question and the deferred field message in
// forms/form_codes.h; the file window's chosen name in
// utility/utility_codes.h; Quit is the toolkit's L_EXIT_FUNCTION.
#pragma once

#include "forms/form_codes.h"
#include "radiodb/data_commands.h"
#include "toolkit/event.h"
#include "utility/utility_codes.h"

namespace qpt {

// Main-window command codes.
enum MainCommand : std::int16_t {
  kCmdDos = 10003,
  kCmdColours = 10004,
  kCmdDefaults = 10005,
  kCmdSave = 10010,
  kCmdSaveAs = 10011,
  kCmdNew = 10012,
  kCmdSaveNoValidation = 10040,
  kCmdSaveValidated = 10041,
  kCmdSaveAsNoValidation = 10042,
  kCmdSaveAsValidated = 10043,
  kCmdProgramNoValidation = 10044,
  kCmdProgramValidated = 10045,
  kCmdReopenEditMenu = 10068,
};

// What the buttons of a message box put while it waits (its own loop takes
// them; they never reach the main window).
inline constexpr EVENT_CODE MSG_CODE_FIRST = 10000;
inline constexpr EVENT_CODE MSG_CODE_SECOND = 10001;

// The question window's buttons; closed unanswered it puts
// E_QUESTION_WITHDRAWN.
inline constexpr EVENT_CODE YN_YES = 10048;  // the "~Yes" button
inline constexpr EVENT_CODE YN_NO = 10049;   // the "~No" button

// What the exit function returns: nothing ends yet.
inline constexpr EVENT_CODE kExitFunctionResult = -7;

}  // namespace qpt
