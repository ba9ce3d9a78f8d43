// qpt read and qpt program, the built binary, against a simulated radio.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "radiodb/sample_configuration.h"
#include "sim/builtin_database.h"
#include "support/eventually.h"
#include "support/run_qpt.h"
#include "sim/simulated_radio.h"

extern "C" char** environ;

namespace qpt {
namespace {

// Runs the binary in dir with blank-separated arguments.
test::RunResult Qpt(const std::string& dir, const std::string& arguments) {
  std::vector<std::string> args;
  std::istringstream words(arguments);
  for (std::string word; words >> word;) args.push_back(word);
  return test::RunQpt(dir, args);
}

class BatchCommands : public testing::Test {
 protected:
  void SetUp() override {
    // One directory a test: ctest may run the cases side by side.
    dir_ = testing::TempDir() + "qpt_batch_link_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid());
    std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str());
  }
  std::string dir_;
};

// The batch program run against radios that keep their backups in the
// test's own folder.
class SafeProgramCommand : public BatchCommands {
 protected:
  void SetUp() override {
    BatchCommands::SetUp();
    test::WriteFile(dir_ + "/RCF.INI", "BACKUPPATH = \"" + dir_ + "/backups\"\n");
  }
  // The backup a summary line names.
  static std::string BackupOf(const std::string& summary) {
    const std::size_t at = summary.rfind(", backup ");
    if (at == std::string::npos) return {};
    std::string path = summary.substr(at + 9);
    while (!path.empty() && path.back() == '\n') path.pop_back();
    return path;
  }
  static bool Sent(const SimulatedRadio& radio, const std::string& command) {
    const auto commands = radio.Commands();
    return std::find(commands.begin(), commands.end(), command) != commands.end();
  }
};

TEST_F(BatchCommands, ReadThenProgramLeavesTheRadioAsItWas) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const SimDatabase before = radio.Database();
  ASSERT_GT(before.Items().size(), 10u);
  const std::string port = " --port " + radio.DevicePath();

  const test::RunResult read = Qpt(dir_, "read -o radio.dat" + port);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.err.find("Radio data written to radio.dat."), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("Q7310B3"), std::string::npos) << read.err;

  const test::RunResult program = Qpt(dir_, "program radio.dat --no-validate" + port);
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(radio.Database(), before);
  bool wrote = false;
  for (const std::string& c : radio.Commands()) wrote = wrote || (!c.empty() && c[0] == 'w');
  EXPECT_TRUE(wrote);
  EXPECT_FALSE(radio.InProgrammingMode());
}

TEST_F(BatchCommands, Failures) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  ASSERT_EQ(Qpt(dir_, "read -o radio.dat --port " + radio.DevicePath()).status, 0);
  const std::size_t commands = radio.Commands().size();
  // A configuration the final validation refuses: the own number is above
  // the fleet's highest individual number.
  ASSERT_EQ(Qpt(dir_, "new base.dat").status, 0);
  ASSERT_EQ(Qpt(dir_, "set base.dat -o bad.dat ownIndNum=89 highIndNumInFt=50").status, 0);

  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"program bad.dat --port " + radio.DevicePath(), 1, "Final Validation Error - Mapping aborted"},
      {"read -o radio.dat --port " + radio.DevicePath(), 3, "already exists"},
      {"read -o other.dat --port " + dir_ + "/none", 4, "ERROR! ASYNCH. Port not found."},
      {"program missing.dat --no-validate --port " + radio.DevicePath(), 3, "not found"},
      {"read", 2, "output"},
      {"read -o traced.dat --trace " + dir_ + "/none/trace.log --port " + radio.DevicePath(), 3,
       "cannot write the trace file"},
      {"diff radio.dat radio.dat --trace " + dir_ + "/trace.log", 2, "--trace goes with --port"},
  };
  for (const Case& c : cases) {
    const test::RunResult s = Qpt(dir_, c.arguments);
    EXPECT_EQ(s.status, c.status) << c.arguments << "\n" << s.err;
    EXPECT_NE(s.err.find(c.says), std::string::npos) << c.arguments << "\n" << s.err;
  }
  EXPECT_EQ(radio.Commands().size(), commands);  // none of them reached the radio
}

TEST_F(BatchCommands, TerminatedInsideProgrammingModeLeavesIt) {
  SimulatedRadio first(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(first.Open());
  {
    RadioThread thread(first);
    ASSERT_EQ(Qpt(dir_, "read -o radio.dat --port " + first.DevicePath()).status, 0);
  }
  // Paced, so that the run is still writing when the signal comes.
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}), SimOptions{true, 4800});
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::string qpt = QPT_BINARY_DIR "/src/qpt";
  const std::string file = dir_ + "/radio.dat";
  const char* args[] = {qpt.c_str(), "program", file.c_str(), "--no-validate",
                        "--port", radio.DevicePath().c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, qpt.c_str(), &actions, nullptr, const_cast<char**>(args), environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  ASSERT_TRUE(test::Eventually([&radio] { return radio.InProgrammingMode(); },
                               test::kHangLimit, std::chrono::milliseconds(5)));
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 6);  // stopped after "b": partly programmed
  // Ends as soon as the radio has left programming mode.
  EXPECT_TRUE(test::Eventually([&radio] { return !radio.InProgrammingMode(); }))
      << "the radio was left in programming mode";
  EXPECT_EQ(radio.Commands().back(), "e");
}

TEST_F(BatchCommands, DiffPrintsWhatDiffersInDumpNotation) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::string port = " --port " + radio.DevicePath();
  for (const char* make :
       {"new a.dat", "set a.dat -o own.dat ownIndNum=30",
        "set a.dat -o two.dat presetNum_label[0]=\"HOME\" presetNum_label[1]=\"DEPOT\"",
        "set two.dat -o one.dat presetNum.rows=1"}) {
    ASSERT_EQ(Qpt(dir_, make).status, 0) << make;
  }
  ASSERT_EQ(Qpt(dir_, "read -o radio.dat" + port).status, 0);
  const test::RunResult fileVsRead = Qpt(dir_, "diff a.dat radio.dat");
  ASSERT_EQ(fileVsRead.status, 1) << fileVsRead.err;
  ASSERT_NE(fileVsRead.out, "");
  const std::size_t commands = radio.Commands().size();

  struct Case {
    std::string arguments;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"diff a.dat a.dat", 0, ""},
      {"diff a.dat own.dat", 1, "ownIndNum: 20 -> 30\n"},
      {"diff own.dat a.dat", 1, "ownIndNum: 30 -> 20\n"},
      {"diff one.dat two.dat", 1,
       "presetNum.rows: 1 -> 2\n"
       "+ presetNum_num[1] = 1\n"
       "+ presetNum_label[1] = \"DEPOT\"\n"
       "+ presetNum_callStr[1] = \"\"\n"},
      {"diff two.dat one.dat", 1,
       "presetNum.rows: 2 -> 1\n"
       "- presetNum_num[1] = 1\n"
       "- presetNum_label[1] = \"DEPOT\"\n"
       "- presetNum_callStr[1] = \"\"\n"},
      // A file against the radio: what a read of it into a file would show.
      {"diff radio.dat" + port, 0, ""},
      {"diff a.dat" + port, 1, fileVsRead.out},
      {"diff a.dat", 2, ""},
      {"diff a.dat own.dat" + port, 2, ""},
      {"diff a.dat missing.dat", 3, ""},
  };
  for (const Case& c : cases) {
    const test::RunResult s = Qpt(dir_, c.arguments);
    EXPECT_EQ(s.status, c.status) << c.arguments << "\n" << s.err;
    EXPECT_EQ(s.out, c.out) << c.arguments;
  }
  // The radio was read, and nothing was written to it.
  const std::vector<std::string> after = radio.Commands();
  for (std::size_t i = commands; i < after.size(); ++i) {
    const std::string& c = after[i];
    EXPECT_TRUE(c.empty() || (c[0] != 'w' && c[0] != 'b' && c[0] != 'e')) << c;
  }
  EXPECT_GT(after.size(), commands);
}

TEST_F(SafeProgramCommand, BacksUpAsAReadWouldThenVerifiesAndSaysSo) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::string port = " --port " + radio.DevicePath();
  ASSERT_EQ(Qpt(dir_, "read -o plain.dat" + port).status, 0);
  ASSERT_EQ(Qpt(dir_, "set plain.dat -o changed.dat ownIndNum=30").status, 0);

  const test::RunResult program = Qpt(dir_, "program changed.dat --no-validate" + port);
  ASSERT_EQ(program.status, 0) << program.err;
  const std::string backup = BackupOf(program.out);
  ASSERT_EQ(backup.rfind(dir_ + "/backups/SNS0001234-", 0), 0u) << program.out;
  const std::string summary = "programmed: Q7310-3XX (136-174 MHz), ESN 0, ";
  ASSERT_EQ(program.out.rfind(summary, 0), 0u) << program.out;
  EXPECT_NE(program.out.find(" items written, verified, backup " + backup + "\n"),
            std::string::npos)
      << program.out;
  EXPECT_EQ(std::count(program.out.begin(), program.out.end(), '\n'), 1);
  // The backup is byte for byte the data file a plain read made.
  EXPECT_EQ(test::ReadFile(backup), test::ReadFile(dir_ + "/plain.dat"));
  // Standard error is no terminal here: the progress comes as plain lines.
  for (const char* line : {"\nBacking Up Database Items...\n", "\nBacking Up Database Items... 50%\n",
                           "\nSaving the Backup...\n", "\nWriting Database Items... 100%\n",
                           "\nVerifying Database Items... 100%\n"}) {
    EXPECT_NE(program.err.find(line), std::string::npos) << line << program.err;
  }
  EXPECT_EQ(program.err.find('\r'), std::string::npos);

  // Without the backup and the read-back, the summary says so.
  const test::RunResult bare =
      Qpt(dir_, "program changed.dat --no-validate --no-backup --no-verify" + port);
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_NE(bare.out.find(" items written, not verified, backup none\n"), std::string::npos)
      << bare.out;
}

TEST_F(SafeProgramCommand, ARadioOfAnotherBandIsRefusedUnlessForced) {
  const SimDatabase otherBand = DatabaseOf(EveryFieldNonDefault());
  SimulatedRadio radio(RadioProtocol(otherBand, SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::string port = " --port " + radio.DevicePath();
  ASSERT_EQ(Qpt(dir_, "new low.dat").status, 0);  // 136-174 MHz

  const test::RunResult refused = Qpt(dir_, "program low.dat --no-validate" + port);
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_NE(refused.err.find("ERROR! This radio is Q7310-5XX (400-470 MHz); the file is for "
                             "Q7310-3XX (136-174 MHz). Nothing was written to the radio.\n"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("give --force"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out.rfind("not programmed: ", 0), 0u) << refused.out;
  EXPECT_FALSE(Sent(radio, "b"));
  EXPECT_EQ(radio.Database(), otherBand);

  const test::RunResult forced = Qpt(dir_, "program low.dat --no-validate --force" + port);
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(Sent(radio, "b"));
  EXPECT_EQ(forced.out.rfind("programmed: Q7310-3XX (136-174 MHz), ", 0), 0u) << forced.out;
}

TEST_F(SafeProgramCommand, AByteStoredWrongIsReportedWithStatus5) {
  SimFaults faults;
  faults.wrongByteItem = 74;
  faults.wrongByteOffset = 1;
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}, faults));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const std::string port = " --port " + radio.DevicePath();
  ASSERT_EQ(Qpt(dir_, "read -o plain.dat" + port).status, 0);
  const test::RunResult program = Qpt(dir_, "program plain.dat --no-validate" + port);
  EXPECT_EQ(program.status, 5) << program.err;
  EXPECT_NE(program.err.find("ERROR! What the radio reads back differs from what was written, "
                             "in 1 item:\nitem 74: 1 of 2 bytes differ (byte 1: wrote 3C, read "
                             "3D); it carries tu\n"),
            std::string::npos)
      << program.err;
  EXPECT_NE(program.out.find(" items written, read-back differs, backup "), std::string::npos)
      << program.out;
}

TEST_F(SafeProgramCommand, APulledCableLeavesAPartlyProgrammedRadioThatTheBackupRestores) {
  const SimDatabase before = BuiltInDatabase();
  SimFaults faults;
  faults.pullAfterWrites = 20;
  SimulatedRadio radio(RadioProtocol(before, SimIdentity{}, faults));
  ASSERT_TRUE(radio.Open());
  std::string backup;
  {
    RadioThread thread(radio);
    const std::string port = " --port " + radio.DevicePath();
    ASSERT_EQ(Qpt(dir_, "read -o plain.dat" + port).status, 0);
    // Values of items written early (the option board, the fleet prefix).
    test::WriteFile(dir_ + "/changes.txt",
                    "optBrdType = \"Handsfree Interface\"\nftNumPref = 300\n");
    ASSERT_EQ(Qpt(dir_, "set plain.dat -o changed.dat --from changes.txt").status, 0);
    const test::RunResult program = Qpt(dir_, "program changed.dat --no-validate" + port);
    EXPECT_EQ(program.status, 6) << program.err;
    backup = BackupOf(program.out);
    ASSERT_FALSE(backup.empty()) << program.out;
    EXPECT_EQ(program.out.rfind("partly programmed: Q7310-3XX (136-174 MHz), ESN 0, 19 of ", 0), 0u)
        << program.out;
    EXPECT_NE(program.err.find("WARNING! The radio is partly programmed (19 of "), std::string::npos)
        << program.err;
    EXPECT_NE(program.err.find("Program it again, or restore it from the backup " + backup +
                               ", before it is used.\n"),
              std::string::npos)
        << program.err;
  }
  const SimDatabase partly = radio.Database();
  ASSERT_NE(partly, before);

  // The radio on the line again, holding what it took: its backup restores it.
  SimulatedRadio again(RadioProtocol(partly, SimIdentity{}));
  ASSERT_TRUE(again.Open());
  RadioThread thread(again);
  const test::RunResult restore =
      Qpt(dir_, "program " + backup + " --no-validate --port " + again.DevicePath());
  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(again.Database(), before);
}

}  // namespace
}  // namespace qpt
