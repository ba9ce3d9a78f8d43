#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "support/bounded_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qpt {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh directory of its own, as the settings file
// lives in the current directory.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    char name[] = "/tmp/qpt-settings-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void Put(const std::string& text) {
    std::ofstream(kSettingsFileName, std::ios::binary) << text;
  }
  static std::string Contents() {
    std::ifstream in(kSettingsFileName, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path old_, dir_;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsAndFirstWriteCreatesOneLine) {
  std::string value = "stale";
  EXPECT_EQ(ReadSetting("FILEEXT", value, 6, "*.dat"), -1);
  EXPECT_EQ(value, "*.dat");
  std::int16_t code = 0;
  EXPECT_EQ(ReadSettingCode("COMPORT", code, 1), -1);
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(fs::exists(kSettingsFileName));

  EXPECT_TRUE(WriteSetting("COMPORT", "COM2", 32, ""));
  EXPECT_EQ(Contents(), "COMPORT = \"COM2\"\n");
  EXPECT_EQ(ReadSettingCode("COMPORT", code, 1), 0);
  EXPECT_EQ(code, 2);
}

struct ReadCase {
  const char* file;
  const char* key;
  int length;
  std::int16_t line;
  const char* value;
};

TEST_F(SettingsFile, ReadsTheFirstMatchingLine) {
  const ReadCase cases[] = {
      // leading blanks, lower-case key, blanks around the equals sign
      {"LPTPORT = \"LPT1\"\n \t comport   =    \"COM2\"\n", "COMPORT", 32, 1, "COM2"},
      // the key but no double quote: the default stays, the line is found
      {"COMPORT = COM2\n", "COMPORT", 32, 0, "COM1"},
      // two lines for the key: the first wins
      {"COMPORT = \"COM2\"\nCOMPORT = \"COM1\"\n", "COMPORT", 32, 0, "COM2"},
      // a value longer than the caller's length is cut to length - 1
      {"FILEPATH = \"/home/technician/data\"\n", "FILEPATH", 6, 0, "/home"},
      // the key matches any line that starts with it
      {"COMPORTS = \"x\"\nCOMPORT = \"COM2\"\n", "COMPORT", 32, 0, "x"},
      // no closing quote: the value runs to the line end
      {"FILEEXT = \".abc\n", "FILEEXT", 6, 0, ".abc"},
      // a file edited on DOS
      {"LPTPORT = \"LPT2\"\r\nCOMPORT = \"COM2\"\r\n", "COMPORT", 32, 1, "COM2"},
      // another key only
      {"LPTPORT = \"LPT2\"\n", "COMPORT", 32, -1, "COM1"},
      // an empty value is a value
      {"COMPORT = \"\"\n", "COMPORT", 32, 0, ""},
  };
  for (const ReadCase& c : cases) {
    Put(c.file);
    std::string value;
    EXPECT_EQ(ReadSetting(c.key, value, c.length, "COM1"), c.line) << c.file;
    EXPECT_EQ(value, c.value) << c.file;
  }
}

TEST_F(SettingsFile, OnlyTheFirst255CharactersOfALineCount) {
  // The quote that opens the value sits beyond the limit: no value.
  Put("FILEPATH =" + std::string(250, ' ') + "\"/far/away\"\nCOMPORT = \"COM2\"\n");
  std::string value;
  EXPECT_EQ(ReadSetting("FILEPATH", value, 80, "~"), 0);
  EXPECT_EQ(value, "~");
  EXPECT_EQ(ReadSetting("COMPORT", value, 80, ""), 1);
  EXPECT_EQ(value, "COM2");
}

TEST_F(SettingsFile, ALineFarDownAFileIsStillFoundAndReplaced) {
  // More lines before the key than a 16-bit line number counts.
  std::string filler;
  for (int i = 0; i < 40000; ++i) filler += "; note\n";
  Put(filler + "COMPORT = \"COM1\"\n");
  std::string value;
  EXPECT_EQ(ReadSetting("COMPORT", value, 32, ""), 32767);
  EXPECT_EQ(value, "COM1");
  EXPECT_TRUE(WriteSetting("COMPORT", "COM2", 32, ""));
  EXPECT_EQ(Contents(), filler + "COMPORT = \"COM2\"\n");
}

TEST_F(SettingsFile, ZeroLengthLeavesTheBufferAlone) {
  Put("COMPORT = \"COM2\"\n");
  std::string value = "kept";
  EXPECT_EQ(ReadSetting("COMPORT", value, 0, "COM1"), -1);
  EXPECT_EQ(value, "kept");
}

TEST_F(SettingsFile, ValueTableGivesNumbersWhateverTheCase) {
  const struct {
    const char* text;
    std::int16_t number;
  } cases[] = {{"lightblue", 9}, {"COM2", 2}, {"Zinc", 255}, {"OCEAN", 3},
               {"LPT3", 2},      {"on", 1},   {"WHITE", 15}, {"irq9", 9},
               {"harvest", 1},   {"Black", 0}};
  for (const auto& c : cases) {
    Put(std::string("BGRNDPALETTE = \"") + c.text + "\"\n");
    std::int16_t code = -7;
    EXPECT_EQ(ReadSettingCode("BGRNDPALETTE", code, 255), 0) << c.text;
    EXPECT_EQ(code, c.number) << c.text;
  }
  for (const char* unknown : {"PURPLE", "", "COM3", "LIGHT"}) {
    Put(std::string("BGRNDPALETTE = \"") + unknown + "\"\n");
    std::int16_t code = -7;
    EXPECT_EQ(ReadSettingCode("BGRNDPALETTE", code, 255), 0) << unknown;
    EXPECT_EQ(code, 255) << unknown;
  }
}

TEST_F(SettingsFile, WriteReplacesTheFirstLineOfTheKeyAndKeepsTheRest) {
  Put("; technician's notes\nCOMPORT = COM2\n  lptport=\"LPT2\"\nCOMPORT = \"COM1\"\nstray line");
  EXPECT_TRUE(WriteSetting("COMPORT", "COM2", 32, ""));
  EXPECT_EQ(Contents(),
            "; technician's notes\nCOMPORT = \"COM2\"\n  lptport=\"LPT2\"\n"
            "COMPORT = \"COM1\"\nstray line\n");
  EXPECT_FALSE(fs::exists("RCF.IN~"));
}

TEST_F(SettingsFile, WritesThatChangeNothingLeaveTheFileUntouched) {
  // The odd spacing would be rewritten in the program's own format.
  const std::string text = "  comport   =   \"COM2\"\nFILEEXT=\".dat\"\n";
  Put(text);
  EXPECT_TRUE(WriteSetting("COMPORT", "COM2", 32, ""));
  EXPECT_FALSE(WriteSetting("FILEEXT", "", 6, ""));
  EXPECT_EQ(Contents(), text);
}

TEST_F(SettingsFile, AppendStartsANewLineAfterAnUnterminatedLastLine) {
  Put("COMPORT = \"COM2\"");
  EXPECT_TRUE(WriteSetting("LPTPORT", "LPT2", 32, ""));
  EXPECT_EQ(Contents(), "COMPORT = \"COM2\"\nLPTPORT = \"LPT2\"\n");
  std::string value;
  EXPECT_EQ(ReadSetting("LPTPORT", value, 32, ""), 1);
  EXPECT_EQ(value, "LPT2");
}

TEST_F(SettingsFile, ValuesThatWouldForgeOtherSettingsAreRefused) {
  Put("COMPORT = \"COM1\"\n");
  for (const char* value : {"x\"\nCOM1DEVICE = \"/tmp/evil", "a\nb", "a\rb", "say \"hi\""}) {
    EXPECT_FALSE(WriteSetting("FILEPATH", value, 80, "")) << value;
    EXPECT_FALSE(WriteSetting("COMPORT", value, 80, "")) << value;
  }
  EXPECT_EQ(Contents(), "COMPORT = \"COM1\"\n");
}

TEST_F(SettingsFile, ComDevicesHaveDefaultsAndFollowTheirKeys) {
  EXPECT_EQ(ReadComPort(), 1);
  EXPECT_EQ(ReadComDevice(1), "/dev/ttyS0");
  EXPECT_EQ(ReadComDevice(2), "/dev/ttyS1");
  EXPECT_EQ(ReadComDevice(3), "");
  Put("COMPORT = \"com2\"\nCOM2DEVICE = \"/dev/ttyUSB0\"\n");
  EXPECT_EQ(ReadComPort(), 2);
  EXPECT_EQ(ReadComDevice(1), "/dev/ttyS0");
  EXPECT_EQ(ReadComDevice(2), "/dev/ttyUSB0");
}

TEST_F(SettingsFile, ThePrinterPortAndThePrinterBehindIt) {
  struct Case {
    const char* file;
    std::int16_t port;
    const char* what;
  } cases[] = {
      {"", 0, "nothing set: LPT1"},
      {"PRINTERPORT = \"LPT3\"\n", 2, "set by hand"},
      {"LPTPORT = \"lpt2\"\n", 1, "the Defaults dialog's choice"},
      {"LPTPORT = \"LPT2\"\nPRINTERPORT = \"LPT1\"\n", 0, "the hand-set key wins"},
      {"PRINTERPORT = \"COM2\"\n", 0, "no printer port: LPT1"},
      {"PRINTERPORT = \"TRUE\"\nLPTPORT = \"LPT2\"\n", 1, "nor is this one"},
  };
  for (const Case& c : cases) {
    Put(c.file);
    EXPECT_EQ(ReadPrinterPort(), c.port) << c.what;
  }
  // With no CUPS server to ask, an unset port is its parallel device.
  const char* saved = std::getenv("CUPS_SERVER");
  const std::string server = saved ? saved : "";
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  Put("LPT2DEVICE = \"Office\"\nLPT3DEVICE = \"/dev/usb/lp0\"\n");
  EXPECT_EQ(ReadPrinterName(0), "/dev/lp0");
  EXPECT_EQ(ReadPrinterName(1), "Office");
  EXPECT_EQ(ReadPrinterName(2), "/dev/usb/lp0");
  if (saved) {
    setenv("CUPS_SERVER", server.c_str(), 1);
  } else {
    unsetenv("CUPS_SERVER");
  }
}

TEST_F(SettingsFile, TheDataDirectoryDefaultsToTheHomeDirectory) {
  const char* saved = std::getenv("HOME");
  const std::string home = saved ? saved : "";
  setenv("HOME", "/home/technician", 1);
  EXPECT_EQ(DefaultFilePath(), "/home/technician");
  unsetenv("HOME");
  EXPECT_FALSE(DefaultFilePath().empty());  // the password database's entry, or "/"
  if (saved) setenv("HOME", home.c_str(), 1);
}

TEST_F(SettingsFile, ARewriteThatCannotCreateItsTildeFileChangesNothing) {
  const std::string text = "COMPORT = \"COM1\"\n";
  Put(text);
  fs::create_directory("RCF.IN~");  // the temporary name is taken by a directory
  EXPECT_FALSE(WriteSetting("COMPORT", "COM2", 32, ""));
  EXPECT_EQ(Contents(), text);
}

// A settings file that is not a regular file, or too big, is not read: reads
// give their defaults, writes change nothing, and the reason is told once.
TEST_F(SettingsFile, WhatIsNoSmallRegularFileIsNotRead) {
  const struct Case {
    const char* what;
    std::function<void()> make;
    const char* told;
  } cases[] = {
      {"a pipe", [] { ASSERT_EQ(mkfifo(kSettingsFileName, 0644), 0); }, "is not a regular file"},
      {"a link to endless random bytes",
       [] { fs::create_symlink("/dev/urandom", kSettingsFileName); }, "is not a regular file"},
      {"a link to endless zeros", [] { fs::create_symlink("/dev/zero", kSettingsFileName); },
       "is not a regular file"},
      {"a directory", [] { fs::create_directory(kSettingsFileName); }, "is not a regular file"},
      {"a file of more than a megabyte",
       [] { Put("COMPORT = \"COM2\"\n" + std::string(kMaxSettingsFileBytes, '\n')); },
       "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(kSettingsFileName);
    c.make();
    const std::string outcome = test::WithinSeconds(10, [] {
      std::vector<std::string> told;
      SetSettingsNotice([&told](const std::string& text) { told.push_back(text); });
      std::string value;
      std::string wrong;
      for (int i = 0; i < 3; ++i) {
        if (ReadSetting("COMPORT", value, 32, "COM1") != -1 || value != "COM1") wrong += "read ";
      }
      if (WriteSetting("COMPORT", "COM2", 32, "")) wrong += "written ";
      if (fs::exists("RCF.IN~")) wrong += "tilde file left ";
      if (told.size() != 1) return wrong + std::to_string(told.size()) + " notices";
      return wrong + told.front();
    });
    EXPECT_EQ(outcome, std::string("WARNING! RCF.INI ") + c.told +
                           ": every setting keeps its default.");
    if (fs::is_regular_file(kSettingsFileName)) {
      EXPECT_EQ(fs::file_size(kSettingsFileName), kMaxSettingsFileBytes + 17);
    }
  }
}

}  // namespace
}  // namespace qpt
