#include "sim/simulated_radio.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/serial_port.h"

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
