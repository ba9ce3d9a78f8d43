// The command line as a whole: help, version, help for a command, unknown
// commands and options, and what the interactive program says where it
// cannot run. Standard input is /dev/null and the output goes to files, so
// every case runs without a terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "shell/main_window.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt {
namespace {

using test::RunQpt;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-command-line-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::RunResult Run(const std::vector<std::string>& args) { return RunQpt(dir_, args); }

  std::string dir_;
};

const std::string kNoTerminal =
    "qpt: the interactive program cannot start: it needs a terminal, and standard input and "
    "output are not one\nqpt: the batch commands need no terminal: qpt --help lists them\n";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(CommandLine, EachFormOfTheCommandLineGivesItsStatusAndText) {
  const std::string usage = "usage: qpt [-t] [FILE] | qpt COMMAND [ARGS...] | qpt --help\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of standard output ("" for none at all)
    std::string err;  // a part of standard error ("" for none at all)
  } cases[] = {
      {{"--help"}, 0, "Usage:\n  qpt [-t] [FILE]", ""},
      {{"-h"}, 0, "Commands:\n", ""},
      {{"help"}, 0, "Commands:\n", ""},
      {{"help", "--help"}, 0, "Commands:\n", ""},
      {{"--version"}, 0, "qpt 1.08\n", ""},
      {{"help", "set"}, 0, "Usage: qpt set [OPTIONS]", ""},
      {{"dump", "--help"}, 0, "Usage: qpt dump [OPTIONS] FILE", ""},
      {{"bogus"}, 2, "", "qpt: unknown command \"bogus\"\n" + usage},
      {{"dupm", "a.dat"}, 2, "", "qpt: unknown command \"dupm\" (did you mean \"dump\"?)\n"},
      {{"VALIDATE"}, 2, "", "(did you mean \"validate\"?)"},
      {{"help", "sett"}, 2, "", "qpt: unknown command \"sett\" (did you mean \"set\"?)\n" + usage},
      {{"--frobnicate"}, 2, "", "qpt: unknown option \"--frobnicate\"\n" + usage},
      {{"-text"}, 2, "", "qpt: unknown option \"-text\""},
      // The interactive program's command lines: without a terminal they end
      // at once with the reason.
      {{}, 1, "", kNoTerminal},
      {{"-t"}, 1, "", kNoTerminal},
      {{"/T", "radio.dat"}, 1, "", kNoTerminal},
      {{"radio.dat"}, 1, "", kNoTerminal},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << "qpt" << line << "\n" << run.err;
    if (c.out.empty()) {
      EXPECT_EQ(run.out, "") << "qpt" << line;
    } else {
      EXPECT_TRUE(Has(run.out, c.out)) << "qpt" << line << "\n" << run.out;
    }
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "") << "qpt" << line;
    } else {
      EXPECT_TRUE(Has(run.err, c.err)) << "qpt" << line << "\n" << run.err;
    }
  }
}

TEST_F(CommandLine, TheHelpListsEveryCommandOfTheTable) {
  const std::string help = Run({"--help"}).out;
  for (const cli::Command& command : cli::Commands()) {
    // At the start of a line: a command's name may be a word of a summary.
    const std::string row = "\n  " + std::string(command.name) + " ";
    const std::size_t at = help.find(row);
    ASSERT_NE(at, std::string::npos) << command.name << "\n" << help;
    EXPECT_EQ(help.substr(help.find_first_not_of(' ', at + row.size()), std::strlen(command.summary)),
              command.summary);
    // qpt help NAME is the command's own --help.
    const auto asked = Run({"help", command.name});
    const auto own = Run({command.name, "--help"});
    EXPECT_EQ(asked.status, 0) << command.name;
    EXPECT_EQ(asked.out, own.out) << command.name;
    EXPECT_TRUE(Has(asked.out, "qpt " + std::string(command.name))) << asked.out;
  }
}

TEST_F(CommandLine, TheVersionIsTheProgramsAndNamesTheDataFileVersion) {
  const auto run = Run({"--version"});
  ASSERT_EQ(run.status, 0);
  const std::string first = run.out.substr(0, run.out.find('\n'));
  ASSERT_TRUE(first.starts_with("qpt ")) << run.out;
  // The main window's title carries the same number.
  const std::string title = kMainTitle;
  EXPECT_TRUE(title.ends_with(" Version " + first.substr(4))) << first << " / " << title;
  EXPECT_TRUE(Has(run.out, "product Q7310, database version 0201 written")) << run.out;
  EXPECT_TRUE(Has(run.out, "versions 00 to 02 with revisions 00 to 01 read")) << run.out;
}

// A data file named like a command word is the interactive program's: the
// file exists, so it is no unknown command.
TEST_F(CommandLine, AnExistingFileIsNoUnknownCommand) {
  test::WriteFile(dir_ + "/radio", "");
  const auto run = Run({"radio"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Has(run.err, kNoTerminal)) << run.err;
}

// In a terminal the help is printed as it is without one: the full-screen
// program does not start. A terminal that could not show it (dumb, small)
// makes no difference to what needs none.
TEST(CommandLineInATerminal, HelpAndVersionPrintAndEnd) {
  std::string why;
  if (!test::TmuxSession::Available(why)) GTEST_SKIP() << why;
  const struct {
    const char* env;
    int columns, lines;
  } terminals[] = {{"", 80, 25}, {"TERM=dumb", 80, 25}, {"", 60, 20}};
  for (const auto& t : terminals) {
    for (const char* args : {"--help", "--version", "help diff", "bogus"}) {
      test::TmuxSession session;
      ASSERT_TRUE(session.Run(args, t.env, t.columns, t.lines));
      const std::string screen = session.WaitFor("EXIT=");
      const bool bogus = std::strcmp(args, "bogus") == 0;
      const std::string where = std::string(args) + " " + t.env + " " +
                                std::to_string(t.columns) + "x" + std::to_string(t.lines);
      EXPECT_TRUE(Has(screen, bogus ? "EXIT=2" : "EXIT=0")) << where << "\n" << screen;
      EXPECT_FALSE(Has(screen, "Varn Programming Tool")) << where << "\n" << screen;
      EXPECT_FALSE(Has(screen, "was not found")) << where << "\n" << screen;
      EXPECT_FALSE(Has(screen, "cannot start")) << where << "\n" << screen;
    }
  }
}

// A terminal that cannot show the program says why and ends with status 1,
// leaving the terminal as it was; one that can shows the main window.
TEST(CommandLineInATerminal, ATerminalThatCannotShowTheProgramIsNamed) {
  std::string why;
  if (!test::TmuxSession::Available(why)) GTEST_SKIP() << why;
  const struct {
    const char* env;
    int columns, lines;
    const char* says;
  } cases[] = {
      {"-u TERM", 80, 25, "TERM is not set, so the kind of terminal is not known"},
      {"TERM=dumb", 80, 25, "the terminal kind \"dumb\" (TERM) cannot move its cursor"},
      {"TERM=nosuchkind", 80, 25, "no terminfo entry describes the terminal kind \"nosuchkind\""},
      {"", 60, 20, "the terminal is 60 x 20 characters and the program needs 80 x 24"},
      {"", 80, 23, "the terminal is 80 x 23 characters"},
      {"", 80, 24, nullptr},
  };
  for (const auto& c : cases) {
    test::TmuxSession session;
    ASSERT_TRUE(session.Run("-t", c.env, c.columns, c.lines));
    if (c.says == nullptr) {
      const std::string screen = session.WaitFor("Varn Programming Tool");
      EXPECT_TRUE(Has(screen, "Varn Programming Tool")) << c.env << "\n" << screen;
      continue;
    }
    // The message wraps at the pane's width: compare it unwrapped.
    std::string screen = session.WaitFor("EXIT=");
    std::string joined;
    for (std::size_t at = 0; at < screen.size();) {
      const std::size_t end = screen.find('\n', at);
      std::string line = screen.substr(at, end - at);
      joined += line + (static_cast<int>(line.size()) == c.columns ? "" : " ");
      at = end == std::string::npos ? screen.size() : end + 1;
    }
    EXPECT_TRUE(Has(joined, "qpt: the interactive program cannot start: " + std::string(c.says)))
        << c.env << " " << c.columns << "x" << c.lines << "\n" << screen;
    EXPECT_TRUE(Has(screen, "EXIT=1")) << c.env << "\n" << screen;
  }
}

}  // namespace
}  // namespace qpt
