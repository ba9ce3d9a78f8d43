#include "datafile/configuration_scope.h"

#include "datafile/configuration_file.h"
#include "fields/field_list.h"
#include "state/state.h"

namespace qpt {

ConfigurationScope::ConfigurationScope()
    : fields_(&Fields()), screen_(&Screen()), format_(newDatabaseFormat), changes_(changeFlags) {
  SetScreen(this);
}

ConfigurationScope::~ConfigurationScope() {
  SetFields(fields_);
  SetScreen(screen_);
  newDatabaseFormat = format_;
  changeFlags = changes_;
}

void ConfigurationScope::ShowError(std::string_view text) { screen_->ShowError(text); }

ConfigurationTurn::ConfigurationTurn(CONFIGURATION* data, std::int16_t& format)
    : fields_(&Fields()), format_(format), previousFormat_(newDatabaseFormat) {
  if (data != nullptr) SetFields(&data->Fields());
  newDatabaseFormat = format;
}

ConfigurationTurn::~ConfigurationTurn() {
  format_ = newDatabaseFormat;
  SetFields(fields_);
  newDatabaseFormat = previousFormat_;
}

}  // namespace qpt
