// PASSWORD_WINDOW: asks for the password at start-up and writes the access
// level it gives. The main window opens it on its first activation when the
// password table holds an entry.
#pragma once

#include <cstdint>
#include <string>

#include "access/password_file.h"
#include "toolkit/window.h"

namespace qpt {

class MAIN_WINDOW;
class UI_STRING;

inline constexpr const char* kPasswordInvalid = "ERROR! The password is invalid - try again";

class PASSWORD_WINDOW : public UI_WINDOW {
 public:
  // Keeps its own copy of the table (at most 8 entries); `level` receives
  // the level once a password is accepted.
  PASSWORD_WINDOW(std::int16_t* level, const PasswordTable& table);

  // The typed text confirmed: accepted, the level is written and the window
  // closes; refused, the error asks to try again (" &OK ", the field is
  // emptied) or to end the program ("&Cancel").
  void Check();

  UI_STRING& Entry() { return *entry_; }
  const PasswordTable& Table() const { return table_; }

 private:
  std::int16_t* level_;
  PasswordTable table_;
  UI_STRING* entry_ = nullptr;
};

// Reads the password file at path and gives the main window what its first
// activation needs: the password window for a table with entries; no
// question for an empty table (the Edit menu keeps its state); for a file
// that cannot be read, a report naming it, shown once, and level 0.
void UsePasswordFile(MAIN_WINDOW& window, const std::string& path);

}  // namespace qpt
