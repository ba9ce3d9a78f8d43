// qpt fleet, the built binary, against simulated radios on pseudo-terminals:
// several ports at once, each radio programmed with its own row of the
// table, a register line a radio; what fails on one port holds up no other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "cli/fleet_register.h"
#include "datafile/configuration_file.h"
#include "datafile/configuration_scope.h"
#include "datafile/field_dump.h"
#include "radiodb/data_commands.h"
#include "radiodb/map_list.h"
#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "state/state.h"
#include "sample_template.h"
#include "support/run_qpt.h"

extern "C" char** environ;

namespace qpt {
namespace {

using cli::RegisterLine;

// The radios of one port, one after another, each of its own ESN.
struct Rack {
  explicit Rack(const std::vector<std::int32_t>& esns, SimFaults faults = {}) {
    std::vector<RadioProtocol> series;
    for (std::int32_t esn : esns) {
      series.emplace_back(WithEsn(BuiltInDatabase(), esn), SimIdentity{}, faults);
    }
    radio = std::make_unique<SimulatedRadio>(std::move(series));
    opened = radio->Open();
    if (opened) thread = std::make_unique<RadioThread>(*radio);
  }
  std::unique_ptr<SimulatedRadio> radio;
  std::unique_ptr<RadioThread> thread;
  bool opened = false;
};

// What a radio holds, as a read maps it, in dump notation.
std::string DumpOf(const SimDatabase& db) {
  ConfigurationScope scope;
  CONFIGURATION config;
  newDatabaseFormat = 1;
  for (const SimItem& item : db.Items()) config.Map().GetItemList().StoreItem(item.number, item.bytes);
  config.Map().ItemsToFields(kCmdRead);
  return DumpFields(config.Fields());
}

// The dump's lines by name.
std::map<std::string, std::string> DumpLines(const std::string& dump) {
  std::map<std::string, std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find(" = ");
    if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
  }
  return lines;
}

// Whether the condition came true within a minute (long only for a loaded
// machine: it ends as soon as it does).
bool WaitFor(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

class FleetProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-fleet-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    // The backups and the default register go to the test's own folder.
    setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    ASSERT_TRUE(test::WriteSampleTemplate(dir_ + "/template.dat"));
    std::string table = "ownIndNum,pwrUpMsg\n";
    for (int row = 1; row <= 5; ++row) {
      table += std::to_string(20 + row) + ",CAR " + std::to_string(20 + row) + "\n";
    }
    test::WriteFile(dir_ + "/radios.csv", table);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::RunResult Fleet(const std::vector<Rack*>& racks, std::vector<std::string> more = {},
                        const std::string& table = "radios.csv") {
    std::vector<std::string> args{"fleet", "template.dat", table};
    for (Rack* rack : racks) {
      args.push_back("--port");
      args.push_back(rack->radio->DevicePath());
    }
    args.push_back("--log");
    args.push_back("register.csv");
    args.insert(args.end(), more.begin(), more.end());
    return test::RunQpt(dir_, args, "", 300);
  }
  std::vector<RegisterLine> Register(const std::string& path) const {
    std::vector<std::string> warnings;
    auto lines = cli::ReadRegister(path, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return lines;
  }
  std::vector<RegisterLine> Register() const { return Register(dir_ + "/register.csv"); }
  std::string DefaultRegister() const { return dir_ + "/data/qpt/fleet-register.csv"; }

  // Every radio of the racks that holds a row: what the register says it
  // got is what it holds, and the radios differ in nothing else.
  void ExpectEachRadioHoldsItsRow(const std::vector<Rack*>& racks,
                                  const std::vector<RegisterLine>& lines) {
    std::map<std::string, std::string> rowOfEsn;
    for (const RegisterLine& l : lines) {
      if (l.result == cli::kResultProgrammed) rowOfEsn[l.esn] = l.row;
    }
    std::map<std::string, std::string> first;
    int held = 0;
    for (Rack* rack : racks) {
      for (const SimDatabase& db : rack->radio->Databases()) {
        const auto dump = DumpLines(DumpOf(db));
        const auto row = rowOfEsn.find(dump.at("esn"));
        if (row == rowOfEsn.end()) continue;
        ++held;
        const std::string number = std::to_string(20 + std::stoi(row->second));
        EXPECT_EQ(dump.at("ownIndNum"), number) << "ESN " << row->first;
        EXPECT_EQ(dump.at("pwrUpMsg"), "\"CAR " + number + "\"") << "ESN " << row->first;
        if (first.empty()) first = dump;
        for (const auto& [name, value] : dump) {
          if (name == "ownIndNum" || name == "pwrUpMsg" || name == "esn") continue;
          EXPECT_EQ(value, first[name]) << name << " of ESN " << row->first;
        }
      }
    }
    EXPECT_EQ(held, static_cast<int>(rowOfEsn.size()));
  }

  std::string dir_;
};

TEST_F(FleetProgram, FiveRowsOnThreePortsEachRadioHoldsItsOwnRow) {
  Rack a({101, 102}), b({201, 202}), c({301});
  ASSERT_TRUE(a.opened && b.opened && c.opened);
  const auto r = Fleet({&a, &b, &c});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 5u) << r.err;
  std::set<std::string> esns, rows;
  for (const RegisterLine& l : lines) {
    EXPECT_EQ(l.result, cli::kResultProgrammed) << l.esn << ": " << l.message;
    EXPECT_TRUE(l.identity.ends_with(" ownIndNum=" + std::to_string(20 + std::stoi(l.row))))
        << l.identity;
    EXPECT_EQ(l.dataSha256.size(), 64u);
    EXPECT_TRUE(std::filesystem::exists(l.backup)) << l.backup;
    EXPECT_EQ(l.table, dir_ + "/radios.csv");
    esns.insert(l.esn);
    rows.insert(l.row);
  }
  EXPECT_EQ(esns, (std::set<std::string>{"101", "102", "201", "202", "301"}));
  EXPECT_EQ(rows, (std::set<std::string>{"1", "2", "3", "4", "5"}));
  ExpectEachRadioHoldsItsRow({&a, &b, &c}, lines);
  // The same lines in the default register, beside the backups.
  const std::vector<RegisterLine> standard = Register(DefaultRegister());
  ASSERT_EQ(standard.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(standard[i].esn, lines[i].esn);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
  EXPECT_NE(r.err.find("qpt fleet: 5 of 5 rows of radios.csv done; 5 radios taken, 5 programmed"),
            std::string::npos)
      << r.err;
  for (Rack* rack : {&a, &b}) {
    EXPECT_NE(r.err.find("connect the next radio to " + rack->radio->DevicePath()), std::string::npos);
  }
}

TEST_F(FleetProgram, ARadioFailingMidWriteLeavesItsRowToTheNextWhileTheOthersGoOn) {
  SimFaults pulled;
  pulled.pullAfterWrites = 10;
  Rack a({101, 102, 103}), b({201, 202}), c({301}, pulled);
  ASSERT_TRUE(a.opened && b.opened && c.opened);
  const std::string lost = c.radio->DevicePath();
  const auto r = Fleet({&a, &b, &c});
  EXPECT_EQ(r.status, 6) << r.err;  // a radio was left partly programmed
  const std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 6u) << r.err;
  const auto failed = std::find_if(lines.begin(), lines.end(),
                                   [](const RegisterLine& l) { return l.result != cli::kResultProgrammed; });
  ASSERT_NE(failed, lines.end());
  EXPECT_EQ(failed->port, lost);
  EXPECT_EQ(failed->esn, "301");
  EXPECT_EQ(failed->result, cli::kResultFailed);
  EXPECT_NE(failed->message.find("partly programmed"), std::string::npos) << failed->message;
  EXPECT_FALSE(failed->backup.empty());
  // Its row went to a radio on another port.
  std::set<std::string> rows;
  for (const RegisterLine& l : lines) {
    if (l.result != cli::kResultProgrammed) continue;
    rows.insert(l.row);
    EXPECT_NE(l.port, lost);
    if (l.row == failed->row) {
      EXPECT_NE(l.esn, "301");
    }
  }
  EXPECT_EQ(rows, (std::set<std::string>{"1", "2", "3", "4", "5"}));
  ExpectEachRadioHoldsItsRow({&a, &b}, lines);
  EXPECT_NE(r.err.find(lost + ": ERROR!"), std::string::npos) << r.err;
}

// With --once the failed radio's row is not done when the run ends: the
// register and --status say so, and the next run gives it to a radio.
TEST_F(FleetProgram, ARowWhoseRadioFailedStaysPendingForTheNextRun) {
  SimFaults pulled;
  pulled.pullAfterWrites = 10;
  Rack a({101}), b({201}), c({301}, pulled);
  ASSERT_TRUE(a.opened && b.opened && c.opened);
  const std::string lost = c.radio->DevicePath();  // the pulled cable takes it away
  const auto r = Fleet({&a, &b, &c}, {"--once"});
  EXPECT_EQ(r.status, 6) << r.err;
  const std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 3u) << r.err;
  std::map<std::string, RegisterLine> byPort;
  for (const RegisterLine& l : lines) byPort[l.port] = l;
  ASSERT_EQ(byPort.size(), 3u) << "a line a port";
  const RegisterLine& failed = byPort[lost];
  ASSERT_EQ(failed.result, cli::kResultFailed) << failed.message;
  ASSERT_FALSE(failed.row.empty());
  EXPECT_NE(r.err.find("3 radios taken, 2 programmed and verified; rows not done: "),
            std::string::npos)
      << r.err;

  const auto status =
      test::RunQpt(dir_, {"fleet", "--status", "radios.csv", "--log", "register.csv"});
  EXPECT_EQ(status.status, 0) << status.err;
  std::map<std::string, std::string> said;  // row number -> what --status says of it
  std::istringstream out(status.out);
  for (std::string line; std::getline(out, line);) {
    said[line.substr(4, line.find(' ', 4) - 4)] = line.substr(line.find(": ") + 2);
  }
  ASSERT_EQ(said.size(), 5u) << status.out;
  for (const RegisterLine& l : lines) {
    const std::string& text = said[l.row];
    if (l.result == cli::kResultProgrammed) {
      EXPECT_EQ(text.rfind("done: ESN " + l.esn + " on " + l.port + " at ", 0), 0u) << text;
    } else {
      EXPECT_EQ(text.rfind("failed: ESN 301 on " + l.port + " at ", 0), 0u) << text;
      EXPECT_NE(text.find("partly programmed"), std::string::npos) << text;
      EXPECT_TRUE(text.ends_with(" The next radio gets this row.")) << text;
    }
  }
  EXPECT_NE(status.err.find("5 rows of radios.csv in register.csv: 2 done, 1 failed, 2 pending"),
            std::string::npos)
      << status.err;

  // The next run: a fresh radio gets the first row not done.
  SimulatedRadio next(RadioProtocol(WithEsn(BuiltInDatabase(), 401), SimIdentity{}));
  ASSERT_TRUE(next.Open());
  RadioThread thread(next);
  const auto again = test::RunQpt(dir_,
                                  {"fleet", "template.dat", "radios.csv", "--port",
                                   next.DevicePath(), "--log", "register.csv", "--once"},
                                  "", 300);
  EXPECT_EQ(again.status, 0) << again.err;
  const std::vector<RegisterLine> after = Register();
  ASSERT_EQ(after.size(), 4u) << again.err;
  EXPECT_EQ(after.back().esn, "401");
  EXPECT_EQ(after.back().result, cli::kResultProgrammed);
  std::set<std::string> done;
  for (const RegisterLine& l : lines) {
    if (l.result == cli::kResultProgrammed) done.insert(l.row);
  }
  std::string expected;
  for (int row = 5; row >= 1; --row) {
    if (!done.contains(std::to_string(row))) expected = std::to_string(row);
  }
  EXPECT_EQ(after.back().row, expected) << "the first row not done";
}

// A signal while radios are being written ends the run in order: every
// port closed, no radio left in programming mode, each radio's line in the
// register saying that it is partly programmed.
TEST_F(FleetProgram, TerminatedWhileWritingLeavesNoRadioInProgrammingMode) {
  SimFaults slow;  // so that the run is still writing when the signal comes
  slow.trickleLetter = 'w';
  slow.trickleMs = 300;
  Rack a({101}, slow), b({201}, slow);
  ASSERT_TRUE(a.opened && b.opened);
  const std::string qpt = QPT_BINARY_DIR "/src/qpt";
  const std::vector<std::string> args{qpt, "fleet", "template.dat", "radios.csv", "--port",
                                      a.radio->DevicePath(), "--port", b.radio->DevicePath(),
                                      "--log", "register.csv"};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::string err = dir_ + "/fleet.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, qpt.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  // Both radios were put into programming mode ("b"). (On a machine so
  // loaded that one of them timed out before the signal, it failed and left
  // programming mode; what is checked below holds then too.)
  const auto entered = [](Rack& rack) {
    const auto commands = rack.radio->Commands();
    return std::find(commands.begin(), commands.end(), "b") != commands.end();
  };
  const bool writing = WaitFor([&] { return entered(a) && entered(b); });
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(writing) << test::ReadFile(err);
  const std::string said = test::ReadFile(err);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 6) << said;  // stopped after programming mode: partly programmed
  EXPECT_NE(said.find("qpt fleet: interrupted; every port was closed"), std::string::npos) << said;
  for (Rack* rack : {&a, &b}) {
    EXPECT_TRUE(WaitFor([&] { return !rack->radio->InProgrammingMode(); }))
        << rack->radio->DevicePath();
  }
  const std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 2u) << said;
  for (const RegisterLine& l : lines) {
    EXPECT_EQ(l.result, cli::kResultFailed) << l.esn;
    EXPECT_NE(l.message.find("partly programmed"), std::string::npos) << l.message;
  }
}

TEST_F(FleetProgram, ATableRefusedTouchesNoRadio) {
  Rack a({101}), b({201}), c({301});
  ASSERT_TRUE(a.opened && b.opened && c.opened);
  struct Case {
    const char* name;
    std::string table;
    std::string says;
  };
  const Case cases[] = {
      {"a duplicate identity", "ownIndNum,pwrUpMsg\n21,A\n22,B\n21,C\n",
       "radios-bad.csv row 3 (line 4), column ownIndNum: gives its radio the individual address "
       "200/3 (fleet 2001, number 21), as radios-bad.csv row 1 (line 2) does"},
      {"a value out of bounds", "ownIndNum,pwrUpMsg\n21,A\n22,B\n23,C\n24,D\n90,E\n",
       "radios-bad.csv row 5 (line 6), column ownIndNum = 90: ERROR! Out of bounds - 90 is greater "
       "than 89"},
  };
  for (const Case& t : cases) {
    test::WriteFile(dir_ + "/radios-bad.csv", t.table);
    const auto r = Fleet({&a, &b, &c}, {}, "radios-bad.csv");
    EXPECT_EQ(r.status, 1) << t.name << "\n" << r.err;
    EXPECT_NE(r.err.find(t.says), std::string::npos) << t.name << "\n" << r.err;
    EXPECT_NE(r.err.find("no radio was programmed"), std::string::npos) << t.name;
  }
  for (Rack* rack : {&a, &b, &c}) EXPECT_TRUE(rack->radio->Commands().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/register.csv"));
}

// With --once each port takes one radio. One that answers a write a
// character at a time, never finishing, fails on its own port only: the
// other ports' radios are programmed. (Which line comes first depends on
// how busy the machine is, so the lines are told apart by their ports.)
TEST_F(FleetProgram, OnceEachPortTakesOneRadioAndASlowOneHoldsUpNoOther) {
  SimFaults slow;
  slow.trickleLetter = 'w';
  slow.trickleMs = 300;
  SimulatedRadio a(RadioProtocol(WithEsn(BuiltInDatabase(), 101), SimIdentity{}));
  SimulatedRadio b(RadioProtocol(WithEsn(BuiltInDatabase(), 201), SimIdentity{}));
  Rack c({301}, slow);
  ASSERT_TRUE(a.Open() && b.Open() && c.opened);
  RadioThread ta(a), tb(b);
  const auto r = test::RunQpt(dir_,
                              {"fleet", "template.dat", "radios.csv", "--port", a.DevicePath(),
                               "--port", b.DevicePath(), "--port", c.radio->DevicePath(), "--log",
                               "register.csv", "--once"},
                              "", 300);
  EXPECT_EQ(r.status, 6) << r.err;  // the slow radio stopped inside programming mode
  const std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 3u) << r.err;
  std::map<std::string, RegisterLine> byPort;
  for (const RegisterLine& l : lines) byPort[l.port] = l;
  ASSERT_EQ(byPort.size(), 3u) << "a line a port";
  EXPECT_EQ(byPort[a.DevicePath()].result, cli::kResultProgrammed);
  EXPECT_EQ(byPort[b.DevicePath()].result, cli::kResultProgrammed);
  const RegisterLine& slowLine = byPort[c.radio->DevicePath()];
  EXPECT_EQ(slowLine.esn, "301");
  EXPECT_EQ(slowLine.result, cli::kResultFailed);
  EXPECT_NE(slowLine.message.find("Timeout"), std::string::npos) << slowLine.message;
  EXPECT_TRUE(WaitFor([&] { return !c.radio->InProgrammingMode(); }))
      << "the run left programming mode on closing";
  // Read back and dumped: the radio on the first port holds its row.
  const std::string row = byPort[a.DevicePath()].row;
  const auto read = test::RunQpt(dir_, {"read", "-o", "back.dat", "--port", a.DevicePath()});
  ASSERT_EQ(read.status, 0) << read.err;
  const auto dump = test::RunQpt(dir_, {"dump", "back.dat"});
  const std::string number = std::to_string(20 + std::stoi(row));
  EXPECT_NE(dump.out.find("\nownIndNum = " + number + "\n"), std::string::npos);
  EXPECT_NE(dump.out.find("\npwrUpMsg = \"CAR " + number + "\"\n"), std::string::npos);
  EXPECT_NE(r.err.find("3 radios taken, 2 programmed and verified"), std::string::npos) << r.err;
}

TEST_F(FleetProgram, ARadioProgrammedFromThisTableIsLeftAloneUnlessAskedAgain) {
  SimulatedRadio radio(RadioProtocol(WithEsn(BuiltInDatabase(), 500), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::vector<std::string> once{"fleet", "template.dat", "radios.csv", "--port",
                                      radio.DevicePath(), "--log", "register.csv", "--once"};
  ASSERT_EQ(test::RunQpt(dir_, once, "", 120).status, 0);
  const std::size_t written = radio.Commands().size();

  const auto second = test::RunQpt(dir_, once, "", 120);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("radios.csv row 1 (line 2) is done already: ESN 500"), std::string::npos)
      << second.err;
  EXPECT_NE(second.err.find("The radio of ESN 500 was programmed from this table already (row 1"),
            std::string::npos)
      << second.err;
  const auto commands = radio.Commands();
  EXPECT_EQ(std::count(commands.begin() + static_cast<std::ptrdiff_t>(written), commands.end(), "b"), 0)
      << "nothing was written the second time";
  std::vector<RegisterLine> lines = Register();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].result, cli::kResultRefused);
  EXPECT_EQ(lines[1].row, "");

  std::vector<std::string> again = once;
  again.push_back("--again");
  const auto third = test::RunQpt(dir_, again, "", 120);
  EXPECT_EQ(third.status, 0) << third.err;
  lines = Register();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].result, cli::kResultProgrammed);
  EXPECT_EQ(lines[2].row, "2") << "row 1 is done: the radio gets the next";

  const auto status =
      test::RunQpt(dir_, {"fleet", "--status", "radios.csv", "--log", "register.csv"});
  EXPECT_EQ(status.status, 0) << status.err;
  std::istringstream out(status.out);
  std::string first, secondLine, thirdLine;
  std::getline(out, first);
  std::getline(out, secondLine);
  std::getline(out, thirdLine);
  EXPECT_EQ(first.rfind("row 1 (line 2), ownIndNum=21: done: ESN 500 on ", 0), 0u) << first;
  EXPECT_EQ(secondLine.rfind("row 2 (line 3), ownIndNum=22: done: ESN 500 on ", 0), 0u) << secondLine;
  EXPECT_EQ(thirdLine, "row 3 (line 4), ownIndNum=23: pending");
  EXPECT_NE(status.err.find("5 rows of radios.csv in register.csv: 2 done, 0 failed, 3 pending"),
            std::string::npos)
      << status.err;
}

TEST_F(FleetProgram, StatusTellsDoneFailedAndPendingRows) {
  const std::string table = dir_ + "/radios.csv";
  const auto line = [&](const std::string& esn, const std::string& row, const std::string& number,
                        const char* result, const std::string& message) {
    return cli::RegisterText({"2025-03-01T10:15:00+0100", "/dev/ttyUSB0", "Q7310-3XX (136-174 MHz)",
                              esn, "S1", table, row,
                              "ftNumPref=200 ftIndNum=2001 highIndNumInFt=89 ownIndNum=" + number,
                              "ab", "", result, message});
  };
  test::WriteFile(dir_ + "/register.csv",
                  std::string(cli::RegisterHeader()) +
                      line("7", "2", "22", cli::kResultFailed, "ERROR! ASYNCH. Port not found.") +
                      line("8", "1", "21", cli::kResultProgrammed, "") +
                      line("9", "3", "23", cli::kResultFailed, "lost") +
                      line("10", "3", "23", cli::kResultProgrammed, ""));
  const auto r = test::RunQpt(dir_, {"fleet", "--status", "radios.csv", "--log", "register.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "row 1 (line 2), ownIndNum=21: done: ESN 8 on /dev/ttyUSB0 at 2025-03-01T10:15:00+0100\n"
            "row 2 (line 3), ownIndNum=22: failed: ESN 7 on /dev/ttyUSB0 at "
            "2025-03-01T10:15:00+0100: ERROR! ASYNCH. Port not found. The next radio gets this "
            "row.\n"
            "row 3 (line 4), ownIndNum=23: done: ESN 10 on /dev/ttyUSB0 at 2025-03-01T10:15:00+0100\n"
            "row 4 (line 5), ownIndNum=24: pending\n"
            "row 5 (line 6), ownIndNum=25: pending\n");
}

TEST_F(FleetProgram, ACommandLineThatCannotWorkTouchesNothing) {
  Rack a({101});
  ASSERT_TRUE(a.opened);
  const std::string port = a.radio->DevicePath();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } const cases[] = {
      {{"fleet", "template.dat", "radios.csv"}, 2, "give --port DEV"},
      {{"fleet", "template.dat", "radios.csv", "--port", port, "--check"}, 2, "give --port DEV"},
      {{"fleet", "template.dat", "radios.csv", "--port", port, "--port", port}, 2,
       "are the same port"},
      {{"fleet", "template.dat", "radios.csv", "--port", dir_ + "/none"}, 4, "no such device"},
      {{"fleet", "template.dat", "radios.csv", "--port", port, "--log", dir_ + "/none/r.csv"}, 3,
       "the register " + dir_ + "/none/r.csv cannot be written"},
      {{"fleet", "template.dat", "--status", "radios.csv"}, 2, "--status takes the table"},
      {{"fleet", "--status", "none.csv"}, 3, "none.csv was not found"},
  };
  for (const Case& c : cases) {
    const auto r = test::RunQpt(dir_, c.args, "", 60);
    EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args.back() << "\n" << r.err;
  }
  EXPECT_TRUE(a.radio->Commands().empty());
}

}  // namespace
}  // namespace qpt
