#include "cli/top_level.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "datafile/product_check.h"
#include "fields/nearest_names.h"
#include "fields/text_format.h"
#include "shell/startup.h"

#ifndef QPT_VERSION
#error "the build gives the program's version as QPT_VERSION"
#endif

namespace qpt::cli {
namespace {

constexpr const char* kUsage = "usage: qpt [-t] [FILE] | qpt COMMAND [ARGS...] | qpt --help";

struct StatusText {
  int status;
  const char* meaning;
};

const StatusText kStatuses[] = {
    {kExitDone, "done"},
    {kExitRejected, "a value or the validation rejected (qpt diff: the files differ)"},
    {kExitUsage, "usage: an unknown command, option or field name"},
    {kExitFile, "a file unreadable, not of this product, or not writable"},
    {kExitLink, "the radio link, or the printer, failed"},
    {kExitVerify, "the read-back after programming differs from what was written"},
    {kExitPartly, "the radio was left partly programmed"},
};

bool IsHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// What the interactive program takes as its first argument: a switch of two
// characters ("-t", "/T"), or a data file. A bare word that names no file is
// taken for a command that was mistyped.
bool IsInteractiveArgument(std::string_view arg) {
  if (arg.size() == 2 && (arg[0] == '-' || arg[0] == '/')) return true;
  if (arg.empty() || arg[0] == '-') return false;
  if (arg.find_first_of("./") != std::string_view::npos) return true;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(arg), ec);
}

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const Command& c : Commands()) names.emplace_back(c.name);
  return names;
}

int Unknown(std::string_view what, std::string_view arg) {
  const std::vector<std::string> names = CommandNames();
  const std::string near = arg.starts_with("-") ? "" : DidYouMean(NearestNames(arg, names));
  std::fprintf(stderr, "qpt: unknown %.*s \"%.*s\"%s\n%s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(arg.size()), arg.data(), near.c_str(), kUsage);
  return kExitUsage;
}

// qpt help COMMAND: the command's own --help.
int CommandHelp(const char* name) {
  for (const Command& c : Commands()) {
    if (std::strcmp(c.name, name) != 0) continue;
    char help[] = "--help";
    std::string command = c.name;
    char* args[] = {command.data(), help, nullptr};
    return c.run(2, args);
  }
  return Unknown("command", name);
}

int Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitDone : kExitFile;
}

}  // namespace

std::string TopLevelHelp() {
  std::string text =
      "QPT " QPT_VERSION ", the service tool for the Q7310 trunked mobile radio\n"
      "\n"
      "Usage:\n"
      "  qpt [-t] [FILE]        the interactive program, in a graphics window when one\n"
      "                         opens, else in this terminal; -t: always in the terminal;\n"
      "                         FILE: a data file to load at start; it ends at once with\n"
      "                         status 1, saying why, when the terminal cannot show it\n" +
      FormatText("                         (none, TERM unset or dumb, smaller than %d x %d)\n",
                 kLeastColumns, kLeastLines) +
      "  qpt COMMAND [ARGS...]  a batch command, below\n"
      "  qpt help COMMAND       what the command takes (as qpt COMMAND --help)\n"
      "  qpt --version          the program's version and that of its data files\n"
      "\n"
      "Commands:\n";
  std::size_t width = 0;
  for (const Command& c : Commands()) width = std::max(width, std::strlen(c.name));
  for (const Command& c : Commands()) {
    text += FormatText("  %-*s  %s\n", static_cast<int>(width), c.name, c.summary);
  }
  text += "\nExit status of the batch commands:\n";
  for (const StatusText& s : kStatuses) text += FormatText("  %d  %s\n", s.status, s.meaning);
  return text;
}

std::string VersionText() {
  return FormatText(
      "qpt %s\n"
      "data files: product %.*s, database version %.*s written; versions %02d to %02d with "
      "revisions 00 to %02d read\n",
      QPT_VERSION, static_cast<int>(kProductTag.size()), kProductTag.data(),
      static_cast<int>(kDatabaseVersion.size()), kDatabaseVersion.data(), 0, kNewestMajorVersion,
      kNewestMinorVersion);
}

std::optional<int> RunCommandLine(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  const std::string_view first = argv[1];
  if (IsHelpOption(first)) return Print(TopLevelHelp());
  if (first == "--version") return Print(VersionText());
  if (first == "help") {
    if (argc < 3 || IsHelpOption(argv[2])) return Print(TopLevelHelp());
    return CommandHelp(argv[2]);
  }
  if (const Command* command = FindCommand(argc, argv)) return command->run(argc - 1, argv + 1);
  if (IsInteractiveArgument(first)) return std::nullopt;
  return Unknown(first.starts_with("-") ? "option" : "command", first);
}

}  // namespace qpt::cli
