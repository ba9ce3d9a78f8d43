// The main window's final validation before Save, Save As and Program: the
// question, then the walk of the main forms, then the command itself.
#pragma once

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

// kCmdProgram, kCmdSave, kCmdSaveAs: asks "Run Final Validation?"; Save of an
// untitled configuration is Save As and asks nothing yet.
EVENT_CODE AskFinalValidation(MAIN_WINDOW& window, const UI_EVENT& event);
// kCmdSaveValidated, kCmdSaveAsValidated, kCmdProgramValidated: the final
// validation; when it passes, the command without validation
// (kCmdSaveNoValidation, kCmdSaveAsNoValidation, kCmdProgramNoValidation)
// follows.
EVENT_CODE ValidateThenRun(MAIN_WINDOW& window, const UI_EVENT& event);

}  // namespace qpt
