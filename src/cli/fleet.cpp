// qpt fleet TEMPLATE RADIOS.csv --port DEV [--port DEV ...] [--log REGISTER.csv]
// [--once] [--again]: programs a fleet of radios, each with the template and
// its own row of the table, on several ports at once; every radio taken gets
// a line in the register. Nothing is programmed while any row of the table is
// refused.
// qpt fleet TEMPLATE RADIOS.csv --check: the table checked; each row's
// address on the air on standard output.
// qpt fleet --status RADIOS.csv [--log REGISTER.csv]: which rows the register
// shows done, failed or pending.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/fleet_register.h"
#include "cli/fleet_run.h"
#include "cli/fleet_table.h"
#include "platform/append_line.h"
#include "platform/serial_port.h"
#include "settings/settings_keys.h"

namespace qpt::cli {
namespace {

// Reads and checks the table; kExitDone when every row is ready, else the
// refusals have been said.
int PrepareTable(FleetTable& table, const std::string& templatePath, const std::string& tablePath) {
  std::string error;
  if (!table.Read(tablePath, error)) {
    std::fprintf(stderr, "qpt fleet: %s\n", error.c_str());
    return kExitFile;
  }
  std::vector<FleetRefusal> refusals;
  if (!table.Prepare(templatePath, refusals, error)) {
    std::fprintf(stderr, "qpt fleet: %s\n", error.c_str());
    return kExitFile;
  }
  for (const FleetRefusal& refusal : refusals) {
    std::fprintf(stderr, "qpt fleet: %s\n", refusal.text.c_str());
  }
  if (refusals.empty()) return kExitDone;
  int refused = 0;
  for (const FleetRow& row : table.Rows()) refused += row.ready ? 0 : 1;
  std::fprintf(stderr, "qpt fleet: %d of %s refused; no radio was programmed\n", refused,
               Counted(table.Rows().size(), "row").c_str());
  return kExitRejected;
}

// The path a name leads to, links followed (also where nothing is yet).
std::string Resolved(const std::string& path) {
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}

// Each port a device of its own that no other process holds.
int CheckPorts(const std::vector<std::string>& ports) {
  for (std::size_t i = 0; i < ports.size(); ++i) {
    std::error_code ec;
    if (!std::filesystem::exists(ports[i], ec)) {
      std::fprintf(stderr, "qpt fleet: %s: no such device\n", ports[i].c_str());
      return kExitLink;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (Resolved(ports[i]) == Resolved(ports[j])) {
        std::fprintf(stderr, "qpt fleet: %s and %s are the same port\n", ports[j].c_str(),
                     ports[i].c_str());
        return kExitUsage;
      }
    }
    if (const platform::DeviceHolder holder = platform::FindDeviceHolder(ports[i]); holder.held) {
      std::fprintf(stderr, "qpt fleet: %s: ERROR! The port is already in use by %s.\n",
                   ports[i].c_str(), holder.Describe().c_str());
      return kExitLink;
    }
  }
  return kExitDone;
}

// The register named, and the default one beside the backups.
std::vector<std::string> Registers(const std::string& named) {
  std::vector<std::string> paths;
  if (!named.empty()) paths.push_back(named);
  const std::string standard = DefaultRegisterPath();
  if (named.empty() || Resolved(named) != Resolved(standard)) paths.push_back(standard);
  return paths;
}

// Every register can take a line, before any radio is touched. The default
// one's folder is made, as the backups' is.
int CheckRegisters(const std::vector<std::string>& paths) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(DefaultRegisterPath()).parent_path(), ec);
  for (const std::string& path : paths) {
    std::string error;
    if (!platform::CanAppend(path, error)) {
      std::fprintf(stderr, "qpt fleet: the register %s cannot be written: %s\n", path.c_str(),
                   error.c_str());
      return kExitFile;
    }
  }
  return kExitDone;
}

int Status(const std::string& tablePath, const std::string& named) {
  FleetTable table;
  std::string error;
  if (!table.Read(tablePath, error)) {
    std::fprintf(stderr, "qpt fleet: %s\n", error.c_str());
    return kExitFile;
  }
  const std::string path = named.empty() ? DefaultRegisterPath() : named;
  std::vector<std::string> warnings;
  const std::vector<RegisterLine> lines = ReadRegister(path, warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "qpt fleet: WARNING! %s\n", w.c_str());
  const std::string name = RegisterTableName(tablePath);
  int done = 0, failed = 0, pending = 0;
  for (const FleetRow& row : table.Rows()) {
    std::string identity;
    for (const auto& [field, value] : table.GivenIdentity(row)) {
      identity += (identity.empty() ? "" : " ") + field + "=" + value;
    }
    if (identity.empty()) identity = "the template's identity";
    const RowRecord record = RecordOf(lines, name, table.GivenIdentity(row));
    std::cout << "row " << row.number << " (line " << row.line << "), " << identity << ": ";
    if (record.done != nullptr) {
      ++done;
      std::cout << "done: ESN " << record.done->esn << " on " << record.done->port << " at "
                << record.done->time << "\n";
    } else if (record.failed != nullptr) {
      ++failed;
      std::cout << record.failed->result << ": ESN "
                << (record.failed->esn.empty() ? "unknown" : record.failed->esn) << " on "
                << record.failed->port << " at " << record.failed->time << ": "
                << record.failed->message << " The next radio gets this row.\n";
    } else {
      ++pending;
      std::cout << "pending\n";
    }
  }
  std::fprintf(stderr, "qpt fleet: %s of %s in %s: %d done, %d failed, %d pending\n",
               Counted(table.Rows().size(), "row").c_str(), tablePath.c_str(), path.c_str(), done,
               failed, pending);
  return kExitDone;
}

}  // namespace

int RunFleet(int argc, char** argv) {
  CLI::App app("Programs a fleet of radios from a template and a table of each radio's values",
               "qpt fleet");
  std::string templatePath, tablePath, statusTable, registerPath;
  FleetOptions options;
  bool check = false;
  app.add_option("TEMPLATE", templatePath, "the data file every radio gets");
  app.add_option("RADIOS", tablePath,
                 "the table: a header of field names as a dump writes them, a row a radio")
      ->type_name("RADIOS.csv");
  app.add_option("--port", options.ports, "a serial device to program radios on (one or more)")
      ->type_name("DEV");
  app.add_option("--log", registerPath,
                 "the register to add a line a radio to (besides the default one)")
      ->type_name("REGISTER.csv");
  app.add_flag("--once", options.once, "each port takes one radio, then the command ends");
  app.add_flag("--again", options.again,
               "program radios the register shows programmed from this table, too");
  app.add_flag("--check", check, "check the table against the template; touch no radio");
  app.add_option("--status", statusTable,
                 "print which rows of the table the register shows done, failed or pending")
      ->type_name("RADIOS.csv");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  if (!statusTable.empty()) {
    if (!templatePath.empty() || check || !options.ports.empty()) {
      std::fprintf(stderr, "qpt fleet: --status takes the table and --log only\n");
      return kExitUsage;
    }
    return Status(statusTable, registerPath);
  }
  if (templatePath.empty() || tablePath.empty()) {
    std::fprintf(stderr, "qpt fleet: give the TEMPLATE and the RADIOS.csv table\n");
    return kExitUsage;
  }
  if (check == !options.ports.empty()) {
    std::fprintf(stderr, "qpt fleet: give --port DEV (one or more) to program, or --check\n");
    return kExitUsage;
  }

  FleetTable table;
  if (const int status = PrepareTable(table, templatePath, tablePath); status != kExitDone) {
    return status;
  }
  if (check) {
    for (const FleetRow& row : table.Rows()) {
      std::cout << "row " << row.number << ": " << row.identity.Address() << "\n";
    }
    std::fprintf(stderr, "qpt fleet: %s of %s ready to be programmed\n",
                 Counted(table.Rows().size(), "row").c_str(), tablePath.c_str());
    return kExitDone;
  }
  if (const int status = CheckPorts(options.ports); status != kExitDone) return status;
  options.registers = Registers(registerPath);
  if (const int status = CheckRegisters(options.registers); status != kExitDone) return status;
  return ProgramFleet(table, options);
}

}  // namespace qpt::cli
