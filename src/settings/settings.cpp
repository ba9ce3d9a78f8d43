#include "settings/settings.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace qpt {
namespace {

// Only this much of a line takes part in matching a key and its value.
constexpr std::size_t kLineLimit = 255;
constexpr int kCodeBufferLength = 64;

struct SettingName {
  const char* text;
  std::int16_t number;
};

// Searched in this order; the first equal name gives the number.
constexpr SettingName kValueTable[] = {
    {"FALSE", 0},      {"TRUE", 1},       {"OFF", 0},          {"ON", 1},
    {"IRQ2", 2},       {"IRQ3", 3},       {"IRQ4", 4},         {"IRQ5", 5},
    {"IRQ9", 9},       {"LPT1", 0},       {"LPT2", 1},         {"LPT3", 2},
    {"COM1", 1},       {"COM2", 2},       {"ZINC", 255},       {"BORDEAUX", 0},
    {"HARVEST", 1},    {"STEEL", 2},      {"OCEAN", 3},        {"BLACK", 0},
    {"BLUE", 1},       {"GREEN", 2},      {"CYAN", 3},         {"RED", 4},
    {"MAGENTA", 5},    {"BROWN", 6},      {"LIGHTGRAY", 7},    {"DARKGRAY", 8},
    {"LIGHTBLUE", 9},  {"LIGHTGREEN", 10}, {"LIGHTCYAN", 11},  {"LIGHTRED", 12},
    {"LIGHTMAGENTA", 13}, {"YELLOW", 14}, {"WHITE", 15},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The part of a line that is looked at: no line end (a file edited on DOS
// keeps its carriage returns), at most kLineLimit characters.
std::string_view Visible(std::string_view line) {
  std::string_view v(line);
  if (!v.empty() && v.back() == '\r') v.remove_suffix(1);
  return v.substr(0, kLineLimit);
}

// Where the key ends on this line, or npos when the line is not its setting.
std::size_t KeyEnd(std::string_view line, std::string_view key) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) start = line.size();
  if (line.size() - start < key.size()) return std::string_view::npos;
  if (!EqualNoCase(line.substr(start, key.size()), key)) return std::string_view::npos;
  return start + key.size();
}

std::string Truncated(std::string_view text, int length) {
  return std::string(text.substr(0, static_cast<std::size_t>(length - 1)));
}

std::string SettingLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += " = \"";
  line += value;
  line += "\"\n";
  return line;
}

SettingsNotice notice = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
bool told = false;

void Tell(const std::string& why) {
  if (told) return;
  told = true;
  const std::string text = std::string("WARNING! ") + kSettingsFileName + " " + why +
                           ": every setting keeps its default.";
  if (notice) notice(text);
}

// What the settings file holds.
enum class Source {
  kText,     // the text of the file
  kNone,     // no file: the defaults, silently
  kRefused,  // a file that is not read: the defaults, and the reason told
};

Source LoadSettings(std::string& text) {
  switch (platform::ReadRegularFile(kSettingsFileName, kMaxSettingsFileBytes, text)) {
    case platform::FileRead::kRead:
      return Source::kText;
    case platform::FileRead::kMissing:
      return Source::kNone;
    case platform::FileRead::kNotRegular:
      Tell("is not a regular file");
      return Source::kRefused;
    case platform::FileRead::kTooLarge:
      Tell("is larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes");
      return Source::kRefused;
    case platform::FileRead::kFailed:
      Tell(std::string("cannot be read (") + std::strerror(errno) + ")");
      return Source::kRefused;
  }
  return Source::kRefused;
}

// The lines of the text, without their line ends (a last line without one
// counts too).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Appends the line of a key that the file does not hold yet; text is what
// the file holds now.
bool AppendSetting(std::string_view text, std::string_view key, std::string_view value) {
  std::ofstream out(kSettingsFileName, std::ios::app);
  if (!out) return false;
  if (!text.empty() && text.back() != '\n') out << '\n';  // else the new line would join the last
  out << SettingLine(key, value);
  out.flush();
  return static_cast<bool>(out);
}

// Rewrites the file through the tilde file: its lines with line number
// `line` replaced.
bool ReplaceSetting(std::string_view text, int line, std::string_view key,
                    std::string_view value) {
  std::string temp(kSettingsFileName);
  temp.back() = '~';
  std::ofstream out(temp, std::ios::trunc);
  if (!out) return false;
  int n = 0;
  for (std::string_view l : Lines(text)) {
    if (n++ == line) {
      out << SettingLine(key, value);
    } else {
      out << l << '\n';
    }
  }
  out.flush();
  const bool written = static_cast<bool>(out);
  out.close();
  // The old file stays until the new one is complete; rename replaces it.
  if (!written || std::rename(temp.c_str(), kSettingsFileName) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// ReadSetting in the file's text, with the line number at full width: a
// long file must not wrap it round to "no such line".
int FindSetting(std::string_view text, std::string_view key, std::string& buffer, int length) {
  int n = 0;
  for (std::string_view whole : Lines(text)) {
    const std::string_view line = Visible(whole);
    const std::size_t end = KeyEnd(line, key);
    if (end != std::string_view::npos) {
      const std::size_t open = line.find('"', end);
      if (open != std::string_view::npos) {
        std::string_view rest = line.substr(open + 1);
        rest = rest.substr(0, rest.find('"'));
        buffer = Truncated(rest, length);
      }
      return n;
    }
    ++n;
  }
  return -1;
}

}  // namespace

std::int16_t ReadSetting(std::string_view key, std::string& buffer, int length,
                         std::string_view defaultText) {
  if (length <= 0) return -1;
  buffer = Truncated(defaultText, length);
  std::string text;
  if (LoadSettings(text) != Source::kText) return -1;
  const int line = FindSetting(text, key, buffer, length);
  return static_cast<std::int16_t>(std::min<int>(line, std::numeric_limits<std::int16_t>::max()));
}

std::int16_t ReadSettingCode(std::string_view key, std::int16_t& result,
                             std::int16_t defaultNumber) {
  result = defaultNumber;
  std::string text;
  const std::int16_t line = ReadSetting(key, text, kCodeBufferLength, "");
  SettingValueCode(text, result);
  return line;
}

bool WriteSetting(std::string_view key, std::string_view value, int length,
                  std::string_view defaultText) {
  if (value == defaultText) return false;
  if (value.find_first_of("\"\r\n") != std::string_view::npos) return false;
  if (length <= 0) return false;
  std::string text;
  const Source source = LoadSettings(text);
  if (source == Source::kRefused) return false;
  std::string current = Truncated(defaultText, length);
  const int line = FindSetting(text, key, current, length);
  if (line >= 0 && current == value) return true;
  if (line < 0) return AppendSetting(text, key, value);
  return ReplaceSetting(text, line, key, value);
}

SettingsNotice SetSettingsNotice(SettingsNotice toTell) {
  std::swap(notice, toTell);
  return toTell;
}

bool SettingValueCode(std::string_view text, std::int16_t& number) {
  const auto it = std::find_if(std::begin(kValueTable), std::end(kValueTable),
                               [&](const SettingName& s) { return EqualNoCase(s.text, text); });
  if (it == std::end(kValueTable)) return false;
  number = it->number;
  return true;
}

}  // namespace qpt
