// qpt set FILE [-o OUT] [--from DUMP] NAME=VALUE...: loads the data file,
// commits each value as a technician typing it into its editor and pressing
// Enter would (bounds, checks, rules; rows inserted as on the form), and
// saves. Any refusal prints the field's message and writes no file.
// Without FILE, --from starts from the defaults and -o names the file made.
#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/set_values.h"
#include "datafile/dump_text.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/field_list.h"
#include "datafile/held_file.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qpt::cli {
namespace {

// How long a set waits for another program to let go of the file: another
// set is done in a fraction of a second; the interactive program holds the
// file it has open for as long as it runs.
constexpr std::chrono::seconds kSetWaitsForHolder{10};

// The dump's assignments; false (and the reason printed) with the status to
// exit with.
bool ReadDump(const std::string& path, std::vector<Assignment>& out, int& status) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "qpt set: cannot read %s: %s\n", ShownName(path).c_str(),
                 std::strerror(errno));
    status = kExitFile;
    return false;
  }
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (IsDumpComment(text)) continue;
    Assignment a{ShownName(path) + " line " + std::to_string(number), text, {}};
    std::string error;
    if (!ParseDumpLine(text, a.line, error)) {
      std::fprintf(stderr, "qpt set: %s: %s: %s\n", a.where.c_str(), ShownName(text).c_str(),
                   error.c_str());
      status = kExitUsage;
      return false;
    }
    out.push_back(std::move(a));
  }
  return true;
}

bool ParseArguments(const std::vector<std::string>& args, std::vector<Assignment>& out) {
  for (const std::string& text : args) {
    Assignment a{"", text, {}};
    std::string error;
    if (!ParseDumpLine(text, a.line, error)) {
      std::fprintf(stderr, "qpt set: %s: %s\n", text.c_str(), error.c_str());
      return false;
    }
    out.push_back(std::move(a));
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int RunSet(int argc, char** argv) {
  CLI::App app("Sets fields of a data file through their bounds and rules", "qpt set");
  std::vector<std::string> args;
  std::string output, from;
  bool force = false;
  app.add_option("ARGS", args, "FILE, then the values to set as NAME=VALUE")
      ->type_name("FILE NAME=VALUE");
  app.add_option("-o,--output", output, "write the result to OUT instead of FILE")
      ->type_name("OUT");
  app.add_option("--from", from, "set the values of a dump (as qpt dump prints them)")
      ->type_name("DUMP");
  app.add_flag("-f,--force", force, "overwrite OUT if it exists");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  // FILE may be left out with --from: the dump then applies to the defaults.
  std::string file;
  if (!args.empty() && (from.empty() || args.front().find('=') == std::string::npos)) {
    file = args.front();
    args.erase(args.begin());
  }
  if (file.empty() && output.empty()) {
    std::fprintf(stderr, "qpt set: give the data FILE, or --from DUMP with -o OUT\n");
    return kExitUsage;
  }
  if (from.empty() && args.empty()) {
    std::fprintf(stderr, "qpt set: give at least one NAME=VALUE, or --from DUMP\n");
    return kExitUsage;
  }

  std::vector<Assignment> dump, arguments;
  int status = kExitDone;
  if (!from.empty() && !ReadDump(from, dump, status)) return status;
  if (!ParseArguments(args, arguments)) return kExitUsage;

  const std::string target = output.empty() ? file : output;
  const bool saveAs = file.empty() || !SameFile(target, file);
  if (saveAs && !MayWrite("set", target, force)) return kExitFile;

  // Another program changing the file meanwhile would lose its change or
  // this one's: the file is held from the load to the save.
  HoldDataFilesForSaving(kSetWaitsForHolder);
  BatchSession session;
  session.TakeMessages();  // from here on each message is said with its field
  if (!file.empty()) {
    const int loaded = session.Load(file);
    for (const std::string& message : session.TakeMessages()) {
      std::fprintf(stderr, "qpt set: %s: %s\n", ShownName(file).c_str(), message.c_str());
    }
    if (loaded != kExitDone) return loaded;
  }
  const std::string loaded = DumpFields(session.Data().Fields());
  if (const int applied = ApplyAssignments(session, dump, arguments); applied != kExitDone) {
    return applied;
  }
  if (const int kept = CheckKept(session, loaded); kept != kExitDone) return kept;
  return session.Save(target, saveAs ? SaveCommand::kSaveAs : SaveCommand::kSave);
}

}  // namespace qpt::cli
