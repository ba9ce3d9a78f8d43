// The password table of the access levels, kept in a password file: one
// entry a line, its level and a salted hash of its password (libsodium's
// password hashing), never the password itself. Passwords compare without
// regard to letter case, so a password is hashed in upper case.
//
//   # comment
//   2 $argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qpt {

inline constexpr int kMaxPasswordEntries = 8;
inline constexpr int kMaxPasswordLength = 12;
// The level of an empty password, and the lowest level.
inline constexpr std::int16_t kLowestLevel = 0;
// What a password that matches no entry gives.
inline constexpr std::int16_t kRejectedLevel = -1;

// The file's name beside the program.
inline constexpr const char* kPasswordFileName = "qpt.passwd";

struct PasswordEntry {
  std::int16_t level = kRejectedLevel;
  std::string hash;  // libsodium's string: algorithm, limits, salt and hash
};

using PasswordTable = std::vector<PasswordEntry>;

// The access levels an entry may give.
bool IsAccessLevel(long level);

// How much work a hash costs. Every file the program writes uses kStandard;
// kMinimal makes tables quickly where the cost is not the point.
enum class HashStrength { kStandard, kMinimal };

// The stored form of a password (upper-cased, at most 12 characters used);
// empty when hashing failed (no memory).
std::string HashPassword(std::string_view password, HashStrength strength = HashStrength::kStandard);

// Whether `typed` is the entry's password, letter case ignored, over at
// most 12 characters.
bool PasswordMatches(const PasswordEntry& entry, std::string_view typed);

// The level a typed password gives: kLowestLevel for the empty text, else
// the level of the first entry in table order that it matches, else
// kRejectedLevel.
std::int16_t LevelForPassword(const PasswordTable& table, std::string_view typed);

// Why a new password cannot be stored, or empty when it can.
std::string PasswordProblem(std::string_view password);

// Reads the file at path. False, with the reason in `error` ("cannot be
// read: No such file or directory", "is not a password file at line 3:
// ..."), when it cannot be read or any line is not an entry; the table is
// then empty.
bool ReadPasswordFile(const std::string& path, PasswordTable& table, std::string& error);

// The text of a password file holding the table.
std::string FormatPasswordFile(const PasswordTable& table);

// Writes the table to path, replacing the file only when all of it was
// written. False with the reason when the file could not be written.
bool WritePasswordFile(const std::string& path, const PasswordTable& table, std::string& error);

// The password file the program uses: the PASSWORDFILE setting, else
// qpt.passwd beside the program, else where the install put it (/etc/qpt).
std::string PasswordFilePath();

}  // namespace qpt
