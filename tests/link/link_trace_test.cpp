// The trace of the radio link: every character each way, time-stamped.
#include "link/link_trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "link_harness.h"

namespace qpt::test {
namespace {

struct TraceLine {
  std::int64_t ms;
  LineChar line;
};

// The character lines of a trace file (header lines skipped).
std::vector<TraceLine> ReadTrace(const std::string& path, int& headers) {
  std::vector<TraceLine> lines;
  headers = 0;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    if (text.starts_with("#")) {
      ++headers;
      continue;
    }
    long long seconds = 0, ms = 0;
    char direction[3] = "";
    unsigned code = 0;
    int used = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%lld.%3lld %2s %2X %n", &seconds, &ms, direction, &code,
                          &used),
              4)
        << text;
    const char c = static_cast<char>(code);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(used)), TracePrintable(c)) << text;
    lines.push_back({seconds * 1000 + ms, {std::string(direction) == "TX", c}});
  }
  return lines;
}

class LinkTraceTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = testing::TempDir() + "qpt_trace_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid()) + ".log";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_F(LinkTraceTest, AReadHoldsEveryCharacterTheRadioSawInOrder) {
  LinkRun run(DatabaseFor(3));
  run.trace = path_;
  ASSERT_EQ(run.Run(kCmdRead), RadioProcedure::Outcome::kFinished);
  int headers = 0;
  const std::vector<TraceLine> lines = ReadTrace(path_, headers);
  EXPECT_EQ(headers, 1);
  std::vector<LineChar> traced;
  for (const TraceLine& l : lines) traced.push_back(l.line);
  const std::vector<LineChar> transcript = run.radio.Transcript();
  ASSERT_GT(transcript.size(), 100u);
  EXPECT_EQ(traced, transcript);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_LE(lines[i - 1].ms, lines[i].ms) << "line " << i;
  }
  // The wake-up pause of the link shows in the time stamps.
  EXPECT_GE(lines.back().ms - lines.front().ms, 1000);
}

TEST_F(LinkTraceTest, EachRunAppendsItsOwnPart) {
  for (int run = 0; run < 2; ++run) {
    LinkRun link(DatabaseFor(3));
    link.trace = path_;
    ASSERT_EQ(link.Run(kCmdRead), RadioProcedure::Outcome::kFinished);
  }
  int headers = 0;
  ReadTrace(path_, headers);
  EXPECT_EQ(headers, 2);
}

TEST_F(LinkTraceTest, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  LinkRun run(DatabaseFor(3));
  run.trace = testing::TempDir() + "no-such-dir-" + std::to_string(getpid()) + "/trace.log";
  EXPECT_EQ(run.Run(kCmdRead), RadioProcedure::Outcome::kFinished);
  ASSERT_EQ(run.view.messages.size(), 1u);
  EXPECT_EQ(run.view.messages[0], "WARNING! The trace file " + run.trace +
                                      " cannot be written (No such file or directory); the run "
                                      "goes on without a trace.");
}

TEST(TracePrintable, PrintableCharactersStandForThemselvesOthersAreEscaped) {
  const std::pair<char, const char*> cases[] = {
      {'r', "r"},     {'>', ">"},     {' ', " "},    {'\r', "\\r"},  {'\n', "\\n"},
      {'\t', "\\t"}, {'\0', "\\0"}, {'\\', "\\\\"}, {'\x7F', "\\x7F"},
      {'\x01', "\\x01"}, {static_cast<char>(0xC3), "\\xC3"},
  };
  for (const auto& [c, text] : cases) {
    EXPECT_EQ(TracePrintable(c), text) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace qpt::test
