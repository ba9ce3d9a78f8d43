// The Defaults dialog in the program, on a headless display: what it shows
// from the settings file, its checks of the directory, the extension and the
// serial device, the ports of the machine, the warnings for a port another
// process holds, and what " &OK " stores.
#include "utility/defaults_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/serial_port.h"
#include "platform/serial_ports.h"
#include "settings/settings_keys.h"
#include "shell/main_menu.h"
#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/list.h"
#include "support/held_terminal.h"
#include "utility_fixture.h"

namespace qpt::test {
namespace {

namespace fs = std::filesystem;

// The rows by what they edit.
std::size_t Row(DefaultsEditor editor, const char* key = nullptr) {
  const auto rows = DefaultsRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].editor == editor && (key == nullptr || std::string(rows[i].key) == key)) return i;
  }
  ADD_FAILURE() << "no such row";
  return 0;
}
const std::size_t kPath = Row(DefaultsEditor::kText, kKeyFilePath);
const std::size_t kExt = Row(DefaultsEditor::kText, kKeyFileExt);
const std::size_t kCom = Row(DefaultsEditor::kSerialPort);
const std::size_t kDevice = Row(DefaultsEditor::kSerialDevice);
const std::size_t kPorts = Row(DefaultsEditor::kPortList);
const std::size_t kLpt = Row(DefaultsEditor::kChoice, kKeyLptPort);

class DefaultsTest : public UtilityTest {
 protected:
  DEFAULTS_WINDOW& Open() { return *UtilityTest::Open<DEFAULTS_WINDOW>(kCmdDefaults); }
  // Ends an edit of a field: Enter, or leaving it.
  void EndEdit(UI_STRING& field, const std::string& text, EVENT_CODE how) {
    field.SetText(text);
    field.Event(UI_EVENT(how));
    Pump();
  }
};

TEST_F(DefaultsTest, WithNoSettingsFileShowsTheDefaults) {
  DEFAULTS_WINDOW& w = Open();
  EXPECT_EQ(w.Text(), "Defaults");
  EXPECT_EQ(w.ScreenRegion().left, 10);
  EXPECT_EQ(w.ScreenRegion().top, 2);
  EXPECT_EQ(w.ScreenRegion().Width(), 60);
  EXPECT_NE(w.PrintMenu(), nullptr);
  EXPECT_EQ(w.Field(kPath).Text(), platform::HomeDirectory());
  EXPECT_EQ(w.Field(kExt).Text(), ".dat");
  EXPECT_EQ(w.Button(kCom).Text(), "&COM1");
  EXPECT_EQ(w.Button(kLpt).Text(), "&LPT1");
  EXPECT_EQ(w.Field(kDevice).Text(), "/dev/ttyS0");
  for (const char* prompt : {"     Data File Path:", "Data File Extension:", "        Serial Port:",
                             "      Parallel Port:", "      Serial Device:"}) {
    EXPECT_TRUE(display_->Find(prompt)) << prompt << "\n" << Shown();
  }
  Send(kUtilityExit);
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow());
  EXPECT_FALSE(fs::exists("RCF.INI")) << "Exit writes nothing";
}

TEST_F(DefaultsTest, ShowsTheStoredValues) {
  Settings("COMPORT = \"COM2\"\nLPTPORT = \"LPT2\"\nFILEPATH = \"/tmp\"\nFILEEXT = \".abc\"\n"
           "COM1DEVICE = \"/dev/ttyUSB0\"\nCOM2DEVICE = \"/dev/ttyUSB1\"\n");
  DEFAULTS_WINDOW& w = Open();
  EXPECT_EQ(w.Field(kPath).Text(), "/tmp");
  EXPECT_EQ(w.Field(kExt).Text(), ".abc");
  EXPECT_EQ(w.Button(kCom).Text(), "&COM2");
  EXPECT_EQ(w.Button(kLpt).Text(), "&LPT2");
  EXPECT_EQ(w.ComPort(), 2);
  EXPECT_EQ(w.Field(kDevice).Text(), "/dev/ttyUSB1") << "the device of the chosen port";
  Send(kDefaultsSerialPort);
  EXPECT_EQ(w.Button(kCom).Text(), "&COM1");
  EXPECT_EQ(w.Field(kDevice).Text(), "/dev/ttyUSB0");
  Send(kDefaultsParallelPort);
  EXPECT_EQ(w.Button(kLpt).Text(), "&LPT1");
  Send(kDefaultsParallelPort);
  EXPECT_EQ(w.Button(kLpt).Text(), "&LPT2");
}

TEST_F(DefaultsTest, ExtensionCheck) {
  struct Case {
    const char* typed;
    EVENT_CODE how;
    bool refused;
    const char* after;
  } const cases[] = {
      {".abc", S_FOCUS_LOST, false, ".abc"}, {"*.abc", S_FOCUS_LOST, false, "*.abc"},
      {".d", L_SELECT, false, ".d"},         {"abc", L_SELECT, true, "abc"},
      {"abc", S_FOCUS_LOST, true, "*.*"},    {"", S_FOCUS_LOST, true, "*.*"},
      {"a.bc", L_SELECT, true, "a.bc"},
  };
  DEFAULTS_WINDOW& w = Open();
  for (const Case& c : cases) {
    answers_.texts.clear();
    EndEdit(w.Field(kExt), c.typed, c.how);
    EXPECT_EQ(!answers_.texts.empty(), c.refused) << c.typed;
    if (c.refused && !answers_.texts.empty()) {
      EXPECT_EQ(answers_.texts[0], "ERROR! The Filename Extension must have the form '.ABC'. ");
    }
    EXPECT_EQ(w.Field(kExt).Text(), c.after) << c.typed;
  }
}

// The directory must exist; an empty one is as good as any. Enter says so;
// leaving the field puts the working directory in its place.
TEST_F(DefaultsTest, DirectoryCheck) {
  fs::create_directory(dir_ + "/empty");
  DEFAULTS_WINDOW& w = Open();
  struct Case {
    std::string typed;
    EVENT_CODE how;
    const char* says;  // nullptr: taken
    std::string after;
  } const cases[] = {
      {dir_ + "/empty", L_SELECT, nullptr, dir_ + "/empty"},
      {dir_ + "/empty/", S_FOCUS_LOST, nullptr, dir_ + "/empty/"},
      {"empty", S_FOCUS_LOST, nullptr, "empty"},  // relative to the working directory
      {dir_ + "/none", L_SELECT, "ERROR! The default directory does not exist.", dir_ + "/none"},
      {dir_ + "/none", S_FOCUS_LOST,
       "ERROR! The default directory does not exist, The Current Working Directory will be "
       "assigned as default.",
       dir_},
      {dir_ + "/RCF.INI", L_SELECT, "ERROR! The default directory does not exist.",
       dir_ + "/RCF.INI"},  // a file is no directory
  };
  Settings("");
  for (const Case& c : cases) {
    answers_.texts.clear();
    EndEdit(w.Field(kPath), c.typed, c.how);
    if (c.says == nullptr) {
      EXPECT_TRUE(answers_.texts.empty()) << c.typed << ": " << answers_.texts.front();
    } else {
      ASSERT_EQ(answers_.texts.size(), 1u) << c.typed;
      EXPECT_EQ(answers_.texts[0], c.says);
    }
    EXPECT_EQ(w.Field(kPath).Text(), c.after) << c.typed;
  }
}

TEST_F(DefaultsTest, OkStoresTheKeysOnceAndOnlyWhatChanged) {
  DEFAULTS_WINDOW* w = &Open();
  w->Field(kPath).SetText(dir_);
  Send(kUtilityOk);
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << "OK closes the window";
  const std::string made = SettingsFile();
  for (const std::string& line : std::vector<std::string>{"COMPORT = \"COM1\"\n", "LPTPORT = \"LPT1\"\n", "FILEPATH = \"" + dir_ + "\"\n",
        "FILEEXT = \".dat\"\n", "COM1DEVICE = \"/dev/ttyS0\"\n"}) {
    EXPECT_NE(made.find(line), std::string::npos) << line << made;
  }
  EXPECT_EQ(made.find("COM2DEVICE"), std::string::npos) << made;

  struct stat before {};
  ASSERT_EQ(stat("RCF.INI", &before), 0);
  usleep(20000);
  w = &Open();
  Send(kUtilityOk);
  struct stat after {};
  ASSERT_EQ(stat("RCF.INI", &after), 0);
  EXPECT_EQ(SettingsFile(), made);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "the same values write nothing";
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// COM2 and the device behind it: both keys stored, COM1's device untouched.
TEST_F(DefaultsTest, TheChosenPortAndItsDeviceAreStored) {
  Settings("COM1DEVICE = \"/dev/ttyUSB7\"\n");
  DEFAULTS_WINDOW& w = Open();
  Send(kDefaultsSerialPort);
  ASSERT_EQ(w.ComPort(), 2);
  EXPECT_EQ(w.Field(kDevice).Text(), "/dev/ttyS1");
  w.Field(kDevice).SetText(dir_ + "/radio");
  Send(kUtilityOk);
  const std::string stored = SettingsFile();
  EXPECT_NE(stored.find("COMPORT = \"COM2\"\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("COM2DEVICE = \"" + dir_ + "/radio\"\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("COM1DEVICE = \"/dev/ttyUSB7\"\n"), std::string::npos) << stored;
  EXPECT_EQ(ReadComPort(), 2);
  EXPECT_EQ(ReadComDevice(2), dir_ + "/radio");
}

TEST_F(DefaultsTest, SerialDeviceChecks) {
  DEFAULTS_WINDOW& w = Open();
  struct Case {
    std::string typed;
    std::string says;  // empty: nothing said
    bool stored;       // " &OK " stores it and closes
  } const cases[] = {
      {"", "ERROR! Name the serial device of COM1 by its full path", false},
      {"ttyUSB0", "ERROR! Name the serial device of COM1 by its full path", false},
      {dir_ + "/none", "WARNING! There is no " + dir_ + "/none at the moment", true},
      {"/dev/null", "", true},
  };
  for (const Case& c : cases) {
    DEFAULTS_WINDOW& window = app_->WindowManager().First() == &w ? w : Open();
    answers_.texts.clear();
    EndEdit(window.Field(kDevice), c.typed, L_SELECT);
    if (c.says.empty()) {
      EXPECT_TRUE(answers_.texts.empty()) << c.typed;
    } else {
      ASSERT_FALSE(answers_.texts.empty()) << c.typed;
      EXPECT_EQ(answers_.texts[0].rfind(c.says, 0), 0u) << answers_.texts[0];
    }
    answers_.texts.clear();
    Send(kUtilityOk);
    EXPECT_EQ(app_->WindowManager().First() != &window, c.stored) << c.typed;
    EXPECT_EQ(ReadComDevice(1) == c.typed, c.stored) << c.typed;
    if (!c.stored) Send(kUtilityExit);
  }
}

// The list holds what the platform enumerates; choosing a port names it.
TEST_F(DefaultsTest, PortListIsTheMachinesSerialPorts) {
  const std::vector<platform::SerialPortInfo> found = platform::ListSerialPorts();
  DEFAULTS_WINDOW& w = Open();
  auto& list = static_cast<UI_VLIST&>(*w.Editor(kPorts));
  ASSERT_EQ(w.Ports().size(), found.size());
  if (found.empty()) {
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Text(), "(no serial ports found)");
    EXPECT_FALSE(list.Get(0)->Selectable());
    return;
  }
  ASSERT_EQ(list.Count(), static_cast<int>(found.size()));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::string entry = list.Get(static_cast<int>(i))->Text();
    EXPECT_EQ(entry.rfind(found[i].path, 0), 0u) << entry;
    EXPECT_NE(entry.find(found[i].description), std::string::npos) << entry;
  }
  w.Field(kDevice).SetText("");
  list.SetCurrentIndex(static_cast<int>(found.size()) - 1);
  list.Event(UI_EVENT(L_SELECT));
  EXPECT_EQ(w.Field(kDevice).Text(), found.back().path);
}

// A port another process holds: warned of at opening when it is COMPORT's,
// and when the button turns to it; the choice is made all the same.
TEST_F(DefaultsTest, APortAnotherProcessHoldsIsWarnedOf) {
  HeldTerminal held;
  ASSERT_TRUE(platform::DeviceHeldByOtherProcess(held.Path()));
  Settings("COMPORT = \"COM1\"\nCOM1DEVICE = \"" + held.Path() + "\"\nCOM2DEVICE = \"" + dir_ +
           "/free\"\n");
  DEFAULTS_WINDOW& w = Open();
  EXPECT_EQ(w.MousePort(), 1);
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0],
            "WARNING! The default Radio port COM1 is already in use by another device, possibly "
            "a mouse.");
  answers_.texts.clear();
  Send(kDefaultsSerialPort);
  EXPECT_EQ(w.Button(kCom).Text(), "&COM2");
  EXPECT_TRUE(answers_.texts.empty()) << "COM2 is free";
  Send(kDefaultsSerialPort);
  EXPECT_EQ(w.Button(kCom).Text(), "&COM1");
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0],
            "WARNING! COM1 is already in use by another device, possibly a mouse. Please choose "
            "again.");
}

// Devices that are no serial port are held by no one, however many
// processes have them open.
TEST_F(DefaultsTest, OnlyATerminalCanBeHeld) {
  Settings("COM1DEVICE = \"/dev/null\"\nCOM2DEVICE = \"" + dir_ + "/RCF.INI\"\n");
  DEFAULTS_WINDOW& w = Open();
  EXPECT_EQ(w.MousePort(), 0);
  EXPECT_TRUE(answers_.texts.empty()) << answers_.texts.front();
}

// A settings file that cannot be written: said, and the window stays.
TEST_F(DefaultsTest, SettingsThatCannotBeWrittenAreReported) {
  fs::create_directory("RCF.INI");
  DEFAULTS_WINDOW& w = Open();
  answers_.texts.clear();
  Send(kUtilityOk);
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0].rfind("ERROR! The defaults could not be stored in RCF.INI (", 0), 0u)
      << answers_.texts[0];
  EXPECT_EQ(app_->WindowManager().First(), &w);
}

}  // namespace
}  // namespace qpt::test
