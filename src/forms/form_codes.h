// Codes of the form framework: the kind codes that tell the objects of a
// form apart, and the events that editors, group windows and forms pass.
#pragma once

#include "toolkit/event.h"
#include "toolkit/event_map.h"

namespace qpt {

// Kind codes of the program's objects (an object "is" a kind when its own
// code or a base code equals it).
inline constexpr KIND_CODE ID_FE_CHOICE = 3006;     // editor of an FI_ENUM element
inline constexpr KIND_CODE ID_FE_TEXT = 3007;       // editor of an FI_STRING element
inline constexpr KIND_CODE ID_FE_NUMBER = 3008;     // editor of an FI_INTEGER element
inline constexpr KIND_CODE ID_ARRAY_GROUP = 3009;   // FI_ARRAY_GROUP
inline constexpr KIND_CODE ID_TEXT_BLOCK = 3010;    // TEXT_BLOCK on a graphics display
inline constexpr KIND_CODE ID_PROMPT = 3011;        // PROMPT on a graphics display
inline constexpr KIND_CODE ID_ROW_LABEL = 3012;     // a label that goes with its array row
inline constexpr KIND_CODE ID_FE_BUTTON = 3013;     // editor of an FI_BUTT element

// Events of the forms.
inline constexpr EVENT_CODE kCmdPrint = 10001;  // a form's " &Print " item, the Utility menu's
inline constexpr EVENT_CODE kCmdPrintQuiet = 10002;  // print without the printer check
// The buttons of the utility windows (radio, file, defaults, colours).
inline constexpr EVENT_CODE kUtilityOk = 10029;    // " &OK "
inline constexpr EVENT_CODE kUtilityExit = 10030;  // " E&xit ", "&Cancel"
inline constexpr EVENT_CODE E_FORM_CLOSE_REQUEST = 10037;   // Esc, Alt+F4, system-menu Close
inline constexpr EVENT_CODE E_VALIDATE_YES = 10038;         // "Perform Validation?" answered Yes
inline constexpr EVENT_CODE E_VALIDATE_NO = 10039;          // ... and No
inline constexpr EVENT_CODE E_CLOSE_VALIDATION_FAILED = 10046;
inline constexpr EVENT_CODE E_QUESTION_WITHDRAWN = 10047;   // the question closed unanswered
inline constexpr EVENT_CODE E_NEXT_TABLE = 10058;           // Ctrl+F6, Ctrl+Tab
inline constexpr EVENT_CODE E_INSERT_ROW = 10059;           // F2
inline constexpr EVENT_CODE E_DELETE_ROW = 10060;           // F3
inline constexpr EVENT_CODE E_INSERT_VALUE = 10061;         // Ctrl+F2
inline constexpr EVENT_CODE E_DELETE_VALUE = 10062;         // Ctrl+F3
inline constexpr EVENT_CODE E_BUTTON_PRESSED = 10066;       // what a button editor puts
inline constexpr EVENT_CODE E_FIELD_MESSAGE = 10067;        // a deferred field message
inline constexpr EVENT_CODE E_FIELD_MESSAGE_SHOWN = 10069;  // after it was shown

// Whether an object is one of the four editors.
bool IsEditorKind(const class UI_WINDOW_OBJECT& object);

// Adds the form framework's keys to the event map (once; again after the map
// was reset): F2, F3, Ctrl+F2, Ctrl+F3 for every object, Ctrl+F6 and
// Ctrl+Tab for string fields, number fields and combo boxes.
void InstallFormKeys();

}  // namespace qpt
