#include "sim/simulated_radio.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pty.h"
#include "platform/serial_port.h"
#include "support/eventually.h"

namespace qpt {
namespace {

// Reads from the port until the text ends with the prompt (or the wake-up
// answer), 20 s at most: the radio runs in a thread of its own, which a
// loaded machine may keep waiting.
std::string ReadUntilPrompt(platform::SerialPort& port) {
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{port.Descriptor(), POLLIN, 0};
    poll(&p, 1, 50);
    char c = 0;
    int n = 0, status = 0;
    while (port.ReadChar(c, n, status) == 0 && n == 1) {
      text += c;
      if (c == '>' || c == 'v') return text;
    }
  }
  return text;
}

TEST(SimulatedRadioTest, AnswersOverAPseudoTerminal) {
  SimDatabase db;
  db.Store(7, {1, 2, 3});
  SimulatedRadio radio(RadioProtocol(db, SimIdentity{}), SimOptions{true, 4800});
  ASSERT_TRUE(radio.Open()) << radio.error();
  RadioThread thread(radio);

  platform::SerialPort port;
  ASSERT_EQ(port.Open(radio.DevicePath()), 0) << port.SystemError();
  EXPECT_EQ(port.ClearInput(), 0);
  ASSERT_EQ(port.WriteText("^"), 0);
  EXPECT_EQ(ReadUntilPrompt(port), "v");
  ASSERT_EQ(port.WriteText("#"), 0);
  EXPECT_EQ(ReadUntilPrompt(port), "\r\n>");
  ASSERT_EQ(port.WriteText("r07\r"), 0);
  EXPECT_EQ(ReadUntilPrompt(port), "070003010203F0\r\n>");
  port.Close();
  EXPECT_EQ(radio.Commands(), (std::vector<std::string>{"^", "#", "r07"}));
  // 1 + 1 + 4 characters to the radio, 1 + 3 + 17 back
  EXPECT_EQ(radio.CharactersOnLine(), 27);
}

TEST(SimulatedRadioTest, PortStatesAndCodes) {
  platform::SerialPort port;
  EXPECT_EQ(port.Open("/nonexistent/tty"), platform::kSerialNotFound);
  EXPECT_EQ(port.Open(""), platform::kSerialInvalidPort);
  EXPECT_EQ(port.Open("/dev/null"), platform::kSerialInvalidPort);  // not a terminal
  EXPECT_EQ(port.WriteText("x"), platform::kSerialNotOpen);
  SimulatedRadio radio(RadioProtocol({}, SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  ASSERT_EQ(port.Open(radio.DevicePath()), 0);
  EXPECT_EQ(port.Open(radio.DevicePath()), platform::kSerialAlreadyOpen);
}

TEST(SimulatedRadioTest, HangupTakesTheDeviceAway) {
  SimulatedRadio radio(RadioProtocol({}, SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  const std::string path = radio.DevicePath();
  platform::SerialPort port;
  ASSERT_EQ(port.Open(path), 0);
  EXPECT_FALSE(port.HungUp());
  radio.Hangup();
  EXPECT_TRUE(port.HungUp());
  int count = 0, status = 0;
  // The line's failures read as a port that is not there any more.
  EXPECT_EQ(port.InputWaiting(count, status), platform::kSerialNotFound);
  EXPECT_EQ(port.WriteText("^"), platform::kSerialNotFound);
  port.Close();
  EXPECT_EQ(port.Open(path), platform::kSerialNotFound);
  EXPECT_EQ(radio.Descriptor(), -1);
  // Nor does a pseudo-terminal made since get the path (the system would
  // give the lowest free number): a program still trying it finds nothing,
  // not another test's radio.
  platform::PseudoTerminal later[3];
  for (auto& pty : later) {
    ASSERT_TRUE(pty.Open()) << pty.error();
    EXPECT_NE(pty.SlavePath(), path);
  }
}

TEST(SimulatedRadioTest, DeviceHeldByAnotherProcess) {
  SimulatedRadio radio(RadioProtocol({}, SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  const std::string path = radio.DevicePath();
  EXPECT_FALSE(platform::DeviceHeldByOtherProcess(path));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    const char byte = fd >= 0 ? 1 : 0;
    [[maybe_unused]] ssize_t n = write(ready[1], &byte, 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_TRUE(platform::DeviceHeldByOtherProcess(path));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(platform::DeviceHeldByOtherProcess(path));
  close(ready[0]);
  close(ready[1]);
}

TEST(SimulatedRadioTest, StableLink) {
  SimulatedRadio radio(RadioProtocol({}, SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  const std::string link = testing::TempDir() + "qpt_radio_link_" + std::to_string(getpid());
  unlink(link.c_str());
  ASSERT_TRUE(radio.MakeLink(link)) << radio.error();
  ASSERT_TRUE(radio.MakeLink(link)) << radio.error();  // an old link is replaced
  char target[256] = {};
  ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), radio.DevicePath());
  platform::SerialPort port;
  EXPECT_EQ(port.Open(link), 0);
  unlink(link.c_str());
  const std::string file = testing::TempDir() + "qpt_radio_file_" + std::to_string(getpid());
  { FILE* f = fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
  EXPECT_FALSE(radio.MakeLink(file));  // a plain file is never replaced
  unlink(file.c_str());
}

}  // namespace
}  // namespace qpt

namespace qpt {
namespace {

// One session on the line: wake, attention, then each command; the answers
// joined. With `close`, the port is let go afterwards.
std::string Session(const std::string& device, const std::vector<std::string>& commands) {
  platform::SerialPort port;
  if (port.Open(device) != 0) return "no port";
  std::string answers;
  for (const std::string& c : std::vector<std::string>{"^", "#"}) {
    port.WriteText(c);
    answers += ReadUntilPrompt(port);
  }
  for (const std::string& c : commands) {
    port.WriteText(c + "\r");
    answers += ReadUntilPrompt(port);
  }
  port.Close();
  return answers;
}

// The technician's rack: a radio only read stays on the line; one that was
// programmed is unplugged when the port is let go, and the next comes; after
// the last, nothing answers.
TEST(SimulatedRadioTest, ASeriesConnectsTheNextRadioOnceOneWasProgrammed) {
  SimDatabase first, second;
  first.Store(7, {1, 2, 3});
  second.Store(7, {4, 5, 6});
  std::vector<RadioProtocol> series;
  series.emplace_back(first, SimIdentity{});
  series.emplace_back(second, SimIdentity{});
  SimulatedRadio radio(std::move(series));
  ASSERT_TRUE(radio.Open()) << radio.error();
  RadioThread thread(radio);

  const std::string firstItem = Session(radio.DevicePath(), {"r07"});
  EXPECT_NE(firstItem.find("070003010203"), std::string::npos) << firstItem;
  // Only read: the same radio is still there, and is programmed now.
  const std::string again = Session(radio.DevicePath(), {"r07", "b", "e"});
  EXPECT_NE(again.find("070003010203"), std::string::npos) << again;
  ASSERT_TRUE(test::Eventually([&] { return radio.RadiosConnected() == 2; }));
  const std::string secondItem = Session(radio.DevicePath(), {"r07", "b", "e"});
  EXPECT_NE(secondItem.find("070003040506"), std::string::npos) << secondItem;
  ASSERT_TRUE(test::Eventually([&] { return !radio.RadioOnLine(); }));

  // The series is through: the wake-up finds no one.
  platform::SerialPort port;
  ASSERT_EQ(port.Open(radio.DevicePath()), 0);
  port.WriteText("^");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int count = 0, status = 0;
  EXPECT_EQ(port.InputWaiting(count, status), 0);
  EXPECT_EQ(count, 0) << "no radio answers";
  port.Close();
  EXPECT_EQ(radio.Databases(), (std::vector<SimDatabase>{first, second}));
}

}  // namespace
}  // namespace qpt
