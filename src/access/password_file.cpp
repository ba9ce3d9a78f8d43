#include "access/password_file.h"

#include <sodium.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/program_path.h"
#include "platform/replace_file.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace qpt {
namespace {

constexpr int kPasswordPathLength = 256;

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// What is hashed and compared: at most 12 characters, in upper case.
std::string Canonical(std::string_view password) {
  std::string text(password.substr(0, kMaxPasswordLength));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool LooksLikeHash(std::string_view hash) {
  return hash.size() < crypto_pwhash_STRBYTES && hash.rfind("$argon2", 0) == 0 &&
         hash.find_first_of(" \t\r\n") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// One line of the file: "LEVEL HASH". False with the reason otherwise.
bool ParseEntry(std::string_view line, PasswordEntry& entry, std::string& error) {
  const std::size_t gap = line.find_first_of(" \t");
  const std::string level(line.substr(0, gap));
  char* end = nullptr;
  const long number = std::strtol(level.c_str(), &end, 10);
  if (level.empty() || *end != '\0' || !IsAccessLevel(number)) {
    error = "the level \"" + level + "\" is not one of 0, 2, 4, 6";
    return false;
  }
  const std::string_view hash =
      gap == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(gap));
  if (!LooksLikeHash(hash)) {
    error = "no password hash after the level";
    return false;
  }
  entry.level = static_cast<std::int16_t>(number);
  entry.hash = std::string(hash);
  return true;
}

}  // namespace

bool IsAccessLevel(long level) { return level == 0 || level == 2 || level == 4 || level == 6; }

std::string HashPassword(std::string_view password, HashStrength strength) {
  if (!SodiumReady()) return {};
  const std::string text = Canonical(password);
  const bool standard = strength == HashStrength::kStandard;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, text.data(), text.size(),
                        standard ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                        standard ? crypto_pwhash_MEMLIMIT_INTERACTIVE
                                 : crypto_pwhash_MEMLIMIT_MIN) != 0) {
    return {};
  }
  return out;
}

bool PasswordMatches(const PasswordEntry& entry, std::string_view typed) {
  if (!SodiumReady() || !LooksLikeHash(entry.hash)) return false;
  const std::string text = Canonical(typed);
  return crypto_pwhash_str_verify(entry.hash.c_str(), text.data(), text.size()) == 0;
}

std::int16_t LevelForPassword(const PasswordTable& table, std::string_view typed) {
  if (typed.empty()) return kLowestLevel;
  for (const PasswordEntry& entry : table) {
    if (entry.level != kRejectedLevel && PasswordMatches(entry, typed)) return entry.level;
  }
  return kRejectedLevel;
}

std::string PasswordProblem(std::string_view password) {
  if (password.empty()) return "an empty password always gives level 0 and needs no entry";
  if (password.size() > static_cast<std::size_t>(kMaxPasswordLength)) {
    return "a password has at most " + std::to_string(kMaxPasswordLength) + " characters";
  }
  for (unsigned char c : password) {
    if (c < 0x20 || c == 0x7F) return "a password holds no control characters";
  }
  return {};
}

bool ReadPasswordFile(const std::string& path, PasswordTable& table, std::string& error) {
  table.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  PasswordTable read;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const std::string_view line = Trimmed(text);
    if (line.empty() || line.front() == '#') continue;
    PasswordEntry entry;
    if (!ParseEntry(line, entry, error)) {
      error = "is not a password file at line " + std::to_string(number) + ": " + error;
      return false;
    }
    if (read.size() == static_cast<std::size_t>(kMaxPasswordEntries)) {
      error = "is not a password file at line " + std::to_string(number) + ": more than " +
              std::to_string(kMaxPasswordEntries) + " entries";
      return false;
    }
    read.push_back(std::move(entry));
  }
  if (in.bad()) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  table = std::move(read);
  return true;
}

std::string FormatPasswordFile(const PasswordTable& table) {
  std::ostringstream out;
  out << "# QPT access levels: one password a line, the level it gives and a salted\n"
         "# hash of the password (never the password itself). Change with qpt passwd.\n";
  for (const PasswordEntry& entry : table) out << entry.level << ' ' << entry.hash << '\n';
  return out.str();
}

bool WritePasswordFile(const std::string& path, const PasswordTable& table, std::string& error) {
  if (platform::ReplaceFile(path, FormatPasswordFile(table))) return true;
  error = std::string("cannot be written: ") + std::strerror(errno);
  return false;
}

std::string PasswordFilePath() {
  std::string path;
  ReadSetting(kKeyPasswordFile, path, kPasswordPathLength,
              platform::ShippedFile(platform::ProgramDirectory() + "/" + kPasswordFileName,
                                    platform::Shipped::kConfiguration));
  return path;
}

}  // namespace qpt
