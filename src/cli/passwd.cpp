// qpt passwd [--file PATH] [list | add LEVEL | change N [--level L] [--keep-password]
//            | remove N]: the password file of the access levels. Entries are
// listed by number and level only; a new password is read from standard
// input (twice, without echo, on a terminal) and stored as a salted hash.
#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "access/password_file.h"
#include "cli/batch_session.h"
#include "cli/commands.h"

namespace qpt::cli {
namespace {

// One line of standard input, echo off on a terminal. False at its end.
bool ReadLine(const char* prompt, bool terminal, std::string& line) {
  termios saved{};
  if (terminal) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool got = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputc('\n', stderr);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return got;
}

// The new password, checked. Empty (and the reason printed) when refused.
std::string NewPassword() {
  const bool terminal = isatty(STDIN_FILENO) == 1;
  std::string password;
  if (!ReadLine("New password: ", terminal, password)) {
    std::fputs("qpt passwd: no password was given on standard input\n", stderr);
    return {};
  }
  if (const std::string problem = PasswordProblem(password); !problem.empty()) {
    std::fprintf(stderr, "qpt passwd: refused: %s\n", problem.c_str());
    return {};
  }
  std::string again;
  if (terminal && (!ReadLine("Again: ", terminal, again) || again != password)) {
    std::fputs("qpt passwd: the two passwords differ; nothing was changed\n", stderr);
    return {};
  }
  return password;
}

// The entry (other than `except`) that the password already opens, or -1: a
// second entry with it could never be reached.
int EntryWith(const PasswordTable& table, const std::string& password, int except) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<int>(i) != except && PasswordMatches(table[i], password)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void List(const std::string& path, const PasswordTable& table) {
  std::printf("%s\n", path.c_str());
  if (table.empty()) std::printf("no entries: no password is asked\n");
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::printf("%zu  level %d\n", i + 1, table[i].level);
  }
}

struct Request {
  std::string path;
  int level = -1;
  int entry = 0;
  bool keepPassword = false;
};

// Sets the password (and level) of table[index]; false when refused.
bool Store(PasswordTable& table, std::size_t index, const Request& r, int& status) {
  if (!r.keepPassword) {
    const std::string password = NewPassword();
    if (password.empty()) {
      status = kExitRejected;
      return false;
    }
    if (const int other = EntryWith(table, password, static_cast<int>(index)); other >= 0) {
      std::fprintf(stderr, "qpt passwd: refused: entry %d has that password already\n",
                   other + 1);
      status = kExitRejected;
      return false;
    }
    table[index].hash = HashPassword(password);
    if (table[index].hash.empty()) {
      std::fputs("qpt passwd: the password could not be hashed (out of memory)\n", stderr);
      status = kExitRejected;
      return false;
    }
  }
  if (r.level >= 0) table[index].level = static_cast<std::int16_t>(r.level);
  return true;
}

int Save(const Request& r, const PasswordTable& table) {
  std::string error;
  if (!WritePasswordFile(r.path, table, error)) {
    std::fprintf(stderr, "qpt passwd: %s %s\n", r.path.c_str(), error.c_str());
    return kExitFile;
  }
  List(r.path, table);
  return kExitDone;
}

}  // namespace

int RunPasswd(int argc, char** argv) {
  CLI::App app("Lists and changes the password file of the access levels", "qpt passwd");
  Request r;
  app.add_option("--file", r.path, "the password file (default: the one the program uses)");
  auto* list = app.add_subcommand("list", "list the entries: number and level");
  auto* add = app.add_subcommand("add", "add an entry; the password is read from standard input");
  add->add_option("level", r.level, "0, 2, 4 or 6")->required()->check(CLI::IsMember({0, 2, 4, 6}));
  auto* change = app.add_subcommand("change", "give an entry a new password (and level)");
  change->add_option("entry", r.entry, "the entry's number")->required();
  change->add_option("--level", r.level, "its new level")->check(CLI::IsMember({0, 2, 4, 6}));
  change->add_flag("--keep-password", r.keepPassword, "change the level only");
  auto* remove = app.add_subcommand("remove", "remove an entry");
  remove->add_option("entry", r.entry, "the entry's number")->required();
  app.require_subcommand(0, 1);
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (r.path.empty()) r.path = PasswordFilePath();
  if (r.keepPassword && r.level < 0) {
    std::fputs("qpt passwd: --keep-password changes the level only: give --level\n", stderr);
    return kExitUsage;
  }

  PasswordTable table;
  std::string error;
  std::error_code ec;
  const bool creating = add->parsed() && !std::filesystem::exists(r.path, ec);
  if (!creating && !ReadPasswordFile(r.path, table, error)) {
    std::fprintf(stderr, "qpt passwd: %s %s\n", r.path.c_str(), error.c_str());
    return kExitFile;
  }
  if (!add->parsed() && !change->parsed() && !remove->parsed()) {
    (void)list;
    List(r.path, table);
    return kExitDone;
  }
  if ((change->parsed() || remove->parsed()) &&
      (r.entry < 1 || static_cast<std::size_t>(r.entry) > table.size())) {
    std::fprintf(stderr, "qpt passwd: there is no entry %d in %s\n", r.entry, r.path.c_str());
    return kExitUsage;
  }
  int status = kExitDone;
  if (add->parsed()) {
    if (table.size() >= static_cast<std::size_t>(kMaxPasswordEntries)) {
      std::fprintf(stderr, "qpt passwd: refused: the table holds at most %d entries\n",
                   kMaxPasswordEntries);
      return kExitRejected;
    }
    table.push_back({});
    if (!Store(table, table.size() - 1, r, status)) return status;
  } else if (change->parsed()) {
    if (!Store(table, static_cast<std::size_t>(r.entry - 1), r, status)) return status;
  } else {
    table.erase(table.begin() + (r.entry - 1));
  }
  return Save(r, table);
}

}  // namespace qpt::cli
