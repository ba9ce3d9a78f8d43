// qpt ports, the built binary: the serial ports the platform enumerates, one
// a line with its description and the COM name that points at it, then the
// COM names whose device is not among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/serial_ports.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(PortsCommand, ListsWhatThePlatformEnumeratesWithTheComNames) {
  char name[] = "/tmp/qpt-ports-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name;
  const std::vector<platform::SerialPortInfo> found = platform::ListSerialPorts();
  const std::string first = found.empty() ? "/dev/ttyS0" : found.front().path;
  test::WriteFile(dir + "/RCF.INI",
                  "COM1DEVICE = \"" + first + "\"\nCOM2DEVICE = \"" + dir + "/radio\"\n");
  const test::RunResult r = test::RunQpt(dir, {"ports"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  std::size_t at = 0;
  if (found.empty()) {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[at++], "no serial ports found");
    EXPECT_EQ(lines[at++], "COM1 names /dev/ttyS0, which is not among the serial ports found");
  }
  for (const platform::SerialPortInfo& port : found) {
    ASSERT_LT(at, lines.size()) << r.out;
    const std::string& line = lines[at++];
    EXPECT_EQ(line.rfind(port.path + " ", 0), 0u) << line;
    EXPECT_NE(line.find(" " + port.description), std::string::npos) << line;
    const bool com1 = port.path == first;
    EXPECT_EQ(line.size() >= 4 && line.compare(line.size() - 4, 4, "COM1") == 0, com1) << line;
  }
  ASSERT_LT(at, lines.size()) << r.out;
  EXPECT_EQ(lines[at++], "COM2 names " + dir + "/radio, which is not among the serial ports found");
  EXPECT_EQ(at, lines.size()) << r.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qpt
