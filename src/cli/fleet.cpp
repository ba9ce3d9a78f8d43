// qpt fleet TEMPLATE RADIOS.csv --check: the table of a fleet's radios
// applied to the template row by row and checked, as a fleet run checks it
// before any radio is touched; each row's address on the air on standard
// output.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/fleet_table.h"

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

}  // namespace

int RunFleet(int argc, char** argv) {
  CLI::App app("Programs a fleet of radios from a template and a table of each radio's values",
               "qpt fleet");
  std::string templatePath, tablePath;
  bool check = false;
  app.add_option("TEMPLATE", templatePath, "the data file every radio gets")->required();
  app.add_option("RADIOS", tablePath,
                 "the table: a header of field names as a dump writes them, a row a radio")
      ->required()
      ->type_name("RADIOS.csv");
  app.add_flag("--check", check, "check the table against the template; touch no radio");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (!check) {
    std::fprintf(stderr, "qpt fleet: give --check\n");
    return kExitUsage;
  }

  FleetTable table;
  if (const int status = PrepareTable(table, templatePath, tablePath); status != kExitDone) {
    return status;
  }
  for (const FleetRow& row : table.Rows()) {
    std::cout << "row " << row.number << ": " << row.identity.Address() << "\n";
  }
  std::fprintf(stderr, "qpt fleet: %s of %s ready to be programmed\n",
               Counted(table.Rows().size(), "row").c_str(), tablePath.c_str());
  return kExitDone;
}

}  // namespace qpt::cli
