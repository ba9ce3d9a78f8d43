// Room for a configuration of its own beside the program's: while a scope
// lives, one may be built, mapped and saved; at its end the program's field
// list, field screen, database layout flag and change flags are as they were.
// Error windows still reach the program's screen; nothing else of the scope's
// work does (the Edit menu, in particular, stays as the program's own
// configuration set it).
#pragma once

#include <cstdint>

#include "fields/headless_screen.h"

namespace qpt {

class CONFIGURATION;
class FIELD_LIST;

class ConfigurationScope : public HeadlessScreen {
 public:
  ConfigurationScope();
  ~ConfigurationScope() override;
  ConfigurationScope(const ConfigurationScope&) = delete;
  ConfigurationScope& operator=(const ConfigurationScope&) = delete;

  // The database layout flag as the scope found it.
  std::int16_t Format() const { return format_; }
  void ShowError(std::string_view text) override;

 private:
  FIELD_LIST* fields_;
  FieldScreen* screen_;
  std::int16_t format_;
  std::int16_t changes_;
};

// One of several configurations kept side by side (the rows of a fleet
// table, each programmed on a port of its own) put in use for a while: its
// field list (none: the one installed stays) and a database layout flag of
// its own are the process's until the end of the turn. Then those in use
// before come back, and the flag as the turn left it (a radio's version
// check sets it) is kept in `format` for the next turn.
class ConfigurationTurn {
 public:
  ConfigurationTurn(CONFIGURATION* data, std::int16_t& format);
  ~ConfigurationTurn();
  ConfigurationTurn(const ConfigurationTurn&) = delete;
  ConfigurationTurn& operator=(const ConfigurationTurn&) = delete;

 private:
  FIELD_LIST* fields_;
  std::int16_t& format_;
  std::int16_t previousFormat_;
};

}  // namespace qpt
