// The settings file "RCF.INI" in the current directory: one line a setting,
// written as  KEY = "value". Nothing is cached: every read opens, scans and
// closes the file, every write rewrites it at once. Failures are silent: a
// read gives its default, a write changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qpt {

inline constexpr const char* kSettingsFileName = "RCF.INI";

// A settings file holds a few short lines. One that is there but is not a
// regular file (a pipe, a device, a link to one), is larger than this, or
// cannot be read is not read at all: every read gives its default and no
// write changes anything, and the reason is told once a process through the
// notice. Of each line only its first 255 characters are looked at. (A
// megabyte is far more than any settings file needs, and little to read.)
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;
using SettingsNotice = std::function<void(const std::string& text)>;
// Who is told (standard error until set; an empty one tells nobody). Returns
// who was told before.
SettingsNotice SetSettingsNotice(SettingsNotice notice);

// Reads the value of the first line that begins with key (blanks and tabs
// skipped, letter case ignored). buffer receives the default first, then the
// quoted value, at most length - 1 characters either way. Returns the line's
// number (0 for the first line; 32767 for any line beyond), or -1 when no
// line matches, the file cannot be opened, or length <= 0 (the buffer is then
// left alone).
std::int16_t ReadSetting(std::string_view key, std::string& buffer, int length,
                         std::string_view defaultText);

// ReadSetting into a 64-character buffer, the text turned into a number by the
// settings value table ("COM2" 2, "LIGHTBLUE" 9, ...). result keeps
// defaultNumber when the key, the file or the table entry is missing. Returns
// what ReadSetting returned.
std::int16_t ReadSettingCode(std::string_view key, std::int16_t& result,
                             std::int16_t defaultNumber);

// Stores value for key: replaces the first line of the key (every other line
// is kept as it was), or appends a line when the key is absent. A value equal
// to defaultText, or equal to what is stored already, writes nothing. A value
// holding a double quote or a line end would change other settings when read
// back, so it is refused. Returns true when the file holds the value after
// the call (callers may ignore it).
bool WriteSetting(std::string_view key, std::string_view value, int length,
                  std::string_view defaultText);

// The settings value table: true and the number when text (any case) is one
// of its names.
bool SettingValueCode(std::string_view text, std::int16_t& number);

}  // namespace qpt
