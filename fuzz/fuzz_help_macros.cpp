// LAYER qpt_help qpt_rules
// Expands arbitrary help topic bodies against the default configuration.
// Beyond not crashing: the text shown is never longer than the body, a body
// without a double quote is shown as it is, and no expansion changes a value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fields/field_list.h"
#include "fields/headless_screen.h"
#include "help/macro_expansion.h"
#include "rules/configuration.h"

namespace {

struct Configuration {
  qpt::HeadlessScreen screen;
  qpt::FIELD_LIST fields;
  Configuration() {
    qpt::SetScreen(&screen);
    qpt::BuildConfiguration(fields);
  }
};

// Every value of the configuration in one text.
std::string Values(const qpt::FIELD_LIST& fields) {
  std::string all;
  for (qpt::FI_BASE& item : fields) {
    for (int i = 0; i < item.TotalElements(); ++i) {
      if (const qpt::FI_INTEGER* n = item.AsInteger()) all += std::to_string(n->GetStoredValue(i));
      if (const qpt::FI_STRING* t = item.AsString()) all += t->GetValue(i);
      if (const qpt::FI_CHOICE* c = item.AsChoice()) all += std::to_string(c->GetEnumPosition(i));
      all += ',';
    }
    all += std::to_string(item.GetInUse(0)) + ';';
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Configuration configuration;
  static const std::string before = Values(configuration.fields);
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::string shown = qpt::ExpandMacros(body, configuration.fields);
  if (shown.size() > body.size()) std::abort();
  if (body.find('"') == std::string_view::npos && shown != body) std::abort();
  configuration.screen.Clear();
  if (Values(configuration.fields) != before) std::abort();
  return 0;
}
