#include "support/eventually.h"
#include "support/run_qpt.h"
#include "platform/file_lock.h"
#include "datafile/configuration_file.h"
#include "datafile/field_dump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace qpt {
namespace {

using test::ReadFile;
using test::RunQpt;
using test::WriteFile;

// Each test runs the binary in a fresh directory holding a.dat, a data file
// of the defaults made by `qpt new`.
class BatchCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-cli-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    const auto made = Run({"new", "a.dat"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "Radio data written to a.dat.\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::RunResult Run(const std::vector<std::string>& args) { return RunQpt(dir_, args); }
  std::string File(const char* name) { return ReadFile(dir_ + "/" + name); }
  void Put(const char* name, const std::string& text) { WriteFile(dir_ + "/" + name, text); }

  // The dump of the defaults, made in this process.
  static std::string DefaultDump() {
    CONFIGURATION data;
    return DumpFields(data.Fields());
  }

  std::string dir_;
};

TEST_F(BatchCommands, NewThenDumpPrintsTheDefaults) {
  const auto dump = Run({"dump", "a.dat"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  EXPECT_EQ(dump.out, DefaultDump());
  for (const char* line : {"radioType = \"Q7310-3XX(136-174MHz)\"\n", "nt = 103\n",
                           "pwrUpMsg = \"VARN Q7310\"\n", "presetNum.rows = 0\n",
                           "trunkChanBlk_rxSpacing[0] = 12.50\n"}) {
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  }
}

TEST_F(BatchCommands, ARejectedValuePrintsItsMessageAndWritesNothing) {
  const std::string before = File("a.dat");
  const auto set = Run({"set", "a.dat", "nt=200"});
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(set.err,
            "qpt set: nt on \"Network - Parameters\" (NT): ERROR! Out of bounds - 200 is not a "
            "multiple of 103\nqpt set: 1 of 1 value refused; nothing was written\n");
  EXPECT_EQ(File("a.dat"), before);
  // One refusal among accepted values still writes nothing.
  EXPECT_EQ(Run({"set", "a.dat", "qSize=5", "nt=200"}).status, 1);
  EXPECT_EQ(File("a.dat"), before);
}

TEST_F(BatchCommands, AnAcceptedValueIsSaved) {
  const std::string before = File("a.dat");
  const auto set = Run({"set", "a.dat", "nt=206"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "Radio data written to a.dat.\n");
  EXPECT_NE(File("a.dat"), before);
  const auto dump = Run({"dump", "a.dat"});
  EXPECT_NE(dump.out.find("\nnt = 206\n"), std::string::npos);
  // Nothing else moved.
  std::string expected = DefaultDump();
  expected.replace(expected.find("\nnt = 103\n"), 10, "\nnt = 206\n");
  EXPECT_EQ(dump.out, expected);
}

TEST_F(BatchCommands, ARowBeyondTheLastIsInsertedFirst) {
  const auto set = Run({"set", "a.dat", "convChan_rxFreq[1]=136.0125"});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string dump = Run({"dump", "a.dat"}).out;
  // Row 0 came in with the defaults of a new row, row 1 holds the value.
  const std::size_t rows = dump.find("convChan.rows = 2\n");
  ASSERT_NE(rows, std::string::npos) << dump;
  const std::string section = dump.substr(rows, dump.find("convChan_txPower") - rows);
  EXPECT_EQ(section,
            "convChan.rows = 2\n"
            "convChan_accessNum[0] = 101\nconvChan_accessNum[1] = 102\n"
            "convChan_rxFreq[0] = 0.00000\nconvChan_rxFreq[1] = 136.01250\n"
            "convChan_txFreq[0] = 0.00000\nconvChan_txFreq[1] = 0.00000\n");
}

TEST_F(BatchCommands, FilesThatCannotBeLoadedGiveTheirMessage) {
  const std::string good = File("a.dat");
  Put("cut.dat", good.substr(0, good.size() - 9));  // inside the last record
  Put("empty.dat", "");
  std::string foreign = good;
  foreign.replace(0, 21, "f0000055137333131DE\r\n");  // "Q7311"
  Put("foreign.dat", foreign);
  std::string newer = good;
  newer.replace(21 + 1, 19, "f0000043033303138\r\n");  // version "0301"
  Put("newer.dat", newer);
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"cut.dat", "ERROR! Invalid or corrupted Data File: cut.dat.\n"},
      {"empty.dat", "ERROR! Invalid or corrupted Data File: empty.dat.\n"},
      {"foreign.dat", "ERROR! File does Not match this product, File:foreign.dat.\n"},
      {"newer.dat", "ERROR! File does Not match this product, File:newer.dat.\n"},
      {"none.dat", "ERROR! The File none.dat was not found, Please pick again\n"},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"dump", c.file}, {"set", c.file, "nt=206"}}) {
      const std::string before = File(c.file);
      const auto run = Run(args);
      EXPECT_EQ(run.status, 3) << args[0] << " " << c.file;
      EXPECT_EQ(run.err, c.message) << args[0] << " " << c.file;
      EXPECT_EQ(run.out, "") << args[0] << " " << c.file;
      EXPECT_EQ(File(c.file), before) << args[0] << " " << c.file;
    }
  }
}

// Nothing waits on a name that is no regular file: a pipe or a directory
// named as a data file, or as the settings file, is refused at once.
TEST_F(BatchCommands, WhatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo((dir_ + "/pipe.dat").c_str(), 0644), 0);
  std::filesystem::create_directory(dir_ + "/dir.dat");
  for (const char* file : {"pipe.dat", "dir.dat"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"dump", file}, {"set", file, "nt=206"}}) {
      const auto run = RunQpt(dir_, args, "", 20);
      EXPECT_EQ(run.status, 3) << args[0] << " " << file << ": " << run.err;
      EXPECT_EQ(run.err, std::string("ERROR! ") + file +
                             " is not a data file: it is not a regular file.\n")
          << args[0];
    }
  }
  ASSERT_EQ(mkfifo((dir_ + "/RCF.INI").c_str(), 0644), 0);
  const auto read = RunQpt(dir_, {"read", "--port", dir_ + "/no-such-tty", "-o", "r.dat"}, "", 20);
  EXPECT_EQ(read.status, 4) << read.err;
  EXPECT_EQ(read.err.find("WARNING! RCF.INI is not a regular file: every setting keeps its "
                          "default.\n"),
            0u)
      << read.err;
  EXPECT_EQ(read.err.find("WARNING!", 1), std::string::npos) << "told once: " << read.err;
}

// Two sets of one file at the same time: each loads what the other saved, so
// neither change is lost.
TEST_F(BatchCommands, SetsOfOneFileAtOnceKeepBothChanges) {
  const std::string qpt = std::string(QPT_BINARY_DIR) + "/src/qpt";
  const std::string set = "'" + qpt + "' set a.dat ";
  const std::string pair = "cd '" + dir_ + "' || exit 1; { " + set +
                           "qSize=5 2>s1.err; echo $? >s1; } & { " + set +
                           "nt=206 2>s2.err; echo $? >s2; } & wait";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Run({"new", "--force", "a.dat"}).status, 0);
    test::CommandOutput(pair);
    EXPECT_EQ(File("s1"), "0\n") << File("s1.err");
    EXPECT_EQ(File("s2"), "0\n") << File("s2.err");
    const std::string dump = Run({"dump", "a.dat"}).out;
    EXPECT_NE(dump.find("\nqSize = 5\n"), std::string::npos);
    EXPECT_NE(dump.find("\nnt = 206\n"), std::string::npos);
  }
}

// A set waits while another program holds the file, and goes on once it is
// let go.
TEST_F(BatchCommands, ASetWaitsForTheProgramThatHoldsTheFile) {
  const std::string before = File("a.dat");
  platform::FileLock holder;
  ASSERT_EQ(platform::LockFile(dir_ + "/a.dat", std::chrono::milliseconds(0), holder),
            platform::LockResult::kLocked);
  test::RunResult set;
  std::thread run([&] { set = Run({"set", "a.dat", "nt=206"}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_EQ(File("a.dat"), before);  // not while it is held
  holder.Release();
  run.join();
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_NE(Run({"dump", "a.dat"}).out.find("\nnt = 206\n"), std::string::npos);
}

// Saving: a name as long as the file system takes, a pipe named as the file
// to write, and names holding control characters, which messages escape.
TEST_F(BatchCommands, SavingTakesAnyNameAndNamesItSafely) {
  const std::string longName = std::string(251, 'n') + ".dat";
  const auto made = Run({"new", longName});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(Run({"set", longName, "nt=206"}).status, 0);
  EXPECT_NE(Run({"dump", longName}).out.find("\nnt = 206\n"), std::string::npos);

  ASSERT_EQ(mkfifo((dir_ + "/pipe.dat").c_str(), 0644), 0);
  const auto toPipe = RunQpt(dir_, {"new", "--force", "pipe.dat"}, "", 20);
  EXPECT_EQ(toPipe.status, 3);
  EXPECT_EQ(toPipe.err, "WARNING! The Program  couldn't open pipe.dat: it is not a regular file.\n");

  const std::string odd = "\x1b[2J\x1b]0;x\x07\nred.dat";
  Put(odd.c_str(), "not a data file");
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"dump", odd}, "ERROR! Invalid or corrupted Data File: \\033[2J\\033]0;x\\a\\nred.dat.\n"},
      {{"new", odd}, "qpt new: \\033[2J\\033]0;x\\a\\nred.dat already exists; give --force to "
                     "overwrite it\n"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, 3) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
}

TEST_F(BatchCommands, UsageErrorsExitWith2) {
  const std::string before = File("a.dat");
  const std::vector<std::string> cases[] = {
      {"dump"},
      {"set", "a.dat"},
      {"set", "a.dat", "nt"},
      {"set", "a.dat", "noSuchField=1"},
      {"set", "a.dat", "presetNum_num=1"},
      {"new"},
      {"dump", "a.dat", "--bogus"},
  };
  for (const auto& args : cases) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 2) << args.back() << ": " << run.err;
    EXPECT_FALSE(run.err.empty()) << args.back();
  }
  EXPECT_EQ(File("a.dat"), before);
}

TEST_F(BatchCommands, WritingElsewhereKeepsTheSourceAndAsksBeforeOverwriting) {
  const std::string before = File("a.dat");
  ASSERT_EQ(Run({"set", "a.dat", "-o", "b.dat", "nt=206"}).status, 0);
  EXPECT_EQ(File("a.dat"), before);
  EXPECT_NE(Run({"dump", "b.dat"}).out.find("\nnt = 206\n"), std::string::npos);

  // b.dat exists now: only --force overwrites it, for set as for new.
  const std::string b = File("b.dat");
  const auto again = Run({"set", "a.dat", "-o", "b.dat", "nt=309"});
  EXPECT_EQ(again.status, 3);
  EXPECT_EQ(again.err, "qpt set: b.dat already exists; give --force to overwrite it\n");
  EXPECT_EQ(Run({"new", "b.dat"}).status, 3);
  EXPECT_EQ(File("b.dat"), b);
  EXPECT_EQ(Run({"set", "a.dat", "-o", "b.dat", "--force", "nt=309"}).status, 0);
  EXPECT_NE(Run({"dump", "b.dat"}).out.find("\nnt = 309\n"), std::string::npos);
  EXPECT_EQ(Run({"new", "--force", "b.dat"}).status, 0);
  EXPECT_EQ(File("b.dat"), before);
}

TEST_F(BatchCommands, AnEditedDumpSetsAConfiguration) {
  std::string dump = Run({"dump", "a.dat"}).out;
  dump.replace(dump.find("\nnt = 103\n"), 10, "\nnt = 206\n");
  dump.replace(dump.find("pwrUpMsg = \"VARN Q7310\""), 23, "pwrUpMsg = \"CAB 7/B\"");
  Put("edited.txt", "# a copy of a.dat\n" + dump);

  const auto fromFile = Run({"set", "a.dat", "--from", "edited.txt", "-o", "b.dat"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(Run({"dump", "b.dat"}).out, dump);
  // Without FILE the dump applies to the defaults.
  const auto fromDefaults = Run({"set", "--from", "edited.txt", "-o", "c.dat"});
  ASSERT_EQ(fromDefaults.status, 0) << fromDefaults.err;
  EXPECT_EQ(File("c.dat"), File("b.dat"));

  // A refused line names where it is.
  Put("bad.txt", "qSize = 20\nnt = 200\n");
  const auto bad = Run({"set", "a.dat", "--from", "bad.txt"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "qpt set: bad.txt line 2: nt on \"Network - Parameters\" (NT): ERROR! Out of bounds - "
            "200 is not a multiple of 103\nqpt set: 1 of 2 values refused; nothing was written\n");
  Put("broken.txt", "qSize = 20\nnt 200\n");
  EXPECT_EQ(Run({"set", "a.dat", "--from", "broken.txt"}).status, 2);
  EXPECT_EQ(Run({"set", "a.dat", "--from", "missing.txt"}).status, 3);
}

// `qpt simulate` ends in order on SIGINT, SIGTERM and SIGHUP alike: it
// exits with 0 and takes the link to its device away.
TEST_F(BatchCommands, SimulateEndsInOrderOnEachTerminationSignal) {
  const std::string qpt = QPT_BINARY_DIR "/src/qpt";
  const std::string link = dir_ + "/radio";
  const std::string out = dir_ + "/out.txt";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    std::filesystem::remove(out);
    const char* args[] = {qpt.c_str(), "simulate", "--link", link.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, qpt.c_str(), &actions, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    // The link's path is printed once the signals are watched.
    // A whole line: the link's path.
    test::Eventually([&out] { return ReadFile(out).find('\n') != std::string::npos; });
    ASSERT_EQ(ReadFile(out), link + "\n") << strsignal(sig);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(sig) << " " << status;
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << strsignal(sig);
  }
}

}  // namespace
}  // namespace qpt
