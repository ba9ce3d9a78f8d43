// The error box of the radio database: every problem of the item store and
// the map list is shown at once with a single " &OK " button.
#pragma once

#include <functional>
#include <string>

namespace qpt {

// Formats the text printf-style and shows it.
[[gnu::format(printf, 1, 2)]] void ShowDbError(const char* format, ...);

// Where the texts go; an empty sink restores the default path.
using DbMessageSink = std::function<void(const std::string&)>;
void SetDbMessageSink(DbMessageSink sink);

}  // namespace qpt
