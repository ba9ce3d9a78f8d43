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

}  // namespace qpt
