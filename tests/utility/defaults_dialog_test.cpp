// The Defaults dialog in the program, on a headless display: what it shows
// from the settings file, its checks of the directory, the extension, the
// serial device, the backup folder and the trace file, the ports of the
// machine, the warnings for a port another process holds, and what " &OK "
// stores (and what it refuses to store).
#include "utility/defaults_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>

#include "link/program_report.h"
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
const std::size_t kBackupFirst = Row(DefaultsEditor::kChoice, kKeyBackupFirst);
const std::size_t kBackupPath = Row(DefaultsEditor::kText, kKeyBackupPath);
const std::size_t kTrace = Row(DefaultsEditor::kText, kKeyTrace);

// The real file system, but a place can refuse to take files (a read-only
// medium, a folder of another user) with the errno it is given.
class RefusingFiles : public platform::FileSystem {
 public:
  RefusingFiles() : previous_(platform::SetFileSystem(this)) {}
  ~RefusingFiles() override { platform::SetFileSystem(previous_); }
  RefusingFiles(const RefusingFiles&) = delete;
  RefusingFiles& operator=(const RefusingFiles&) = delete;
  int CanCreateIn(const std::string& directory) override {
    const auto it = refusals.find(directory);
    return it != refusals.end() ? it->second : platform::FileSystem::CanCreateIn(directory);
  }
  int CanAppend(const std::string& path) override {
    const auto it = refusals.find(path);
    return it != refusals.end() ? it->second : platform::FileSystem::CanAppend(path);
  }
  std::map<std::string, int> refusals;

 private:
  platform::FileSystem* previous_;
};

// The names in a directory.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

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
  EXPECT_EQ(w.Button(kBackupFirst).Text(), "ON");
  EXPECT_EQ(w.Field(kBackupPath).Text(), DefaultBackupPath());
  EXPECT_EQ(w.Field(kTrace).Text(), "") << "no trace";
  for (const char* prompt : {"     Data File Path:", "Data File Extension:", "        Serial Port:",
                             "      Parallel Port:", "      Serial Device:",
                             "Back Up Radio First:", "      Backup Folder:",
                             "    Link Trace File:"}) {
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
    const char* says;  // nullptr: taken
    const char* after;
  } const cases[] = {
      {".abc", S_FOCUS_LOST, nullptr, ".abc"},
      {"*.abc", S_FOCUS_LOST, nullptr, "*.abc"},
      {".d", L_SELECT, nullptr, ".d"},
      {"abc", L_SELECT, "ERROR! The Filename Extension abc must have the form '.ABC'. ", "abc"},
      {"abc", S_FOCUS_LOST, "ERROR! The Filename Extension abc must have the form '.ABC'. ",
       "*.*"},
      {"", S_FOCUS_LOST, "ERROR! The Filename Extension must have the form '.ABC'. ", "*.*"},
      {"a.bc", L_SELECT, "ERROR! The Filename Extension a.bc must have the form '.ABC'. ",
       "a.bc"},
  };
  DEFAULTS_WINDOW& w = Open();
  for (const Case& c : cases) {
    answers_.texts.clear();
    EndEdit(w.Field(kExt), c.typed, c.how);
    EXPECT_EQ(!answers_.texts.empty(), c.says != nullptr) << c.typed;
    if (c.says != nullptr && !answers_.texts.empty()) {
      EXPECT_EQ(answers_.texts[0], c.says);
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
    std::optional<std::string> says;  // none: taken
    std::string after;
  } const cases[] = {
      {dir_ + "/empty", L_SELECT, std::nullopt, dir_ + "/empty"},
      {dir_ + "/empty/", S_FOCUS_LOST, std::nullopt, dir_ + "/empty/"},
      {"empty", S_FOCUS_LOST, std::nullopt, "empty"},  // relative to the working directory
      {dir_ + "/none", L_SELECT, "ERROR! The default directory " + dir_ + "/none does not exist.",
       dir_ + "/none"},
      {dir_ + "/none", S_FOCUS_LOST,
       "ERROR! The default directory " + dir_ + "/none does not exist, The Current Working "
       "Directory " + dir_ + " will be assigned as default.",
       dir_},
      {dir_ + "/RCF.INI", L_SELECT, "ERROR! The default directory " + dir_ + "/RCF.INI does not exist.",
       dir_ + "/RCF.INI"},  // a file is no directory
      {"", L_SELECT, "ERROR! The default directory does not exist.", ""},
  };
  Settings("");
  for (const Case& c : cases) {
    answers_.texts.clear();
    EndEdit(w.Field(kPath), c.typed, c.how);
    if (!c.says) {
      EXPECT_TRUE(answers_.texts.empty()) << c.typed << ": " << answers_.texts.front();
    } else {
      ASSERT_EQ(answers_.texts.size(), 1u) << c.typed;
      EXPECT_EQ(answers_.texts[0], *c.says);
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
        "FILEEXT = \".dat\"\n", "COM1DEVICE = \"/dev/ttyS0\"\n", "BACKUPFIRST = \"ON\"\n",
        "BACKUPPATH = \"" + DefaultBackupPath() + "\"\n"}) {
    EXPECT_NE(made.find(line), std::string::npos) << line << made;
  }
  EXPECT_EQ(made.find("COM2DEVICE"), std::string::npos) << made;
  EXPECT_EQ(made.find("TRACE"), std::string::npos) << "no trace adds no line\n" << made;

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
  const std::string holder = "process " + std::to_string(held.Holder());
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0].rfind("WARNING! The default Radio port COM1 (" + held.Path() +
                                        ") is already in use by " + holder,
                                    0),
            0u)
      << answers_.texts[0];
  answers_.texts.clear();
  Send(kDefaultsSerialPort);
  EXPECT_EQ(w.Button(kCom).Text(), "&COM2");
  EXPECT_TRUE(answers_.texts.empty()) << "COM2 is free";
  Send(kDefaultsSerialPort);
  EXPECT_EQ(w.Button(kCom).Text(), "&COM1");
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0].rfind("WARNING! COM1 (" + held.Path() + ") is already in use by " +
                                        holder,
                                    0),
            0u)
      << answers_.texts[0];
  EXPECT_TRUE(answers_.texts[0].ends_with(". Please choose again.")) << answers_.texts[0];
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
  EXPECT_EQ(answers_.texts[0].rfind("ERROR! The defaults could not be stored in " + dir_ +
                                        "/RCF.INI (FILEPATH, FILEEXT, COMPORT, ",
                                    0),
            0u)
      << answers_.texts[0];
  EXPECT_NE(answers_.texts[0].find("BACKUPFIRST, BACKUPPATH"), std::string::npos)
      << answers_.texts[0];
  EXPECT_EQ(app_->WindowManager().First(), &w);
}

// The safe-programming rows show the settings (a value the settings table
// reads as off shows OFF), and the backup button turns between ON and OFF.
TEST_F(DefaultsTest, BackupAndTraceRowsShowTheSettings) {
  struct Case {
    std::string settings;
    const char* backupFirst;
    std::string backupPath;
    std::string trace;
  } const cases[] = {
      {"", "ON", DefaultBackupPath(), ""},
      {"BACKUPFIRST = \"OFF\"\n", "OFF", DefaultBackupPath(), ""},
      {"BACKUPFIRST = \"false\"\n", "OFF", DefaultBackupPath(), ""},
      {"BACKUPFIRST = \"on\"\nBACKUPPATH = \"/srv/radios\"\nTRACE = \"/tmp/link.log\"\n", "ON",
       "/srv/radios", "/tmp/link.log"},
  };
  for (const Case& c : cases) {
    Settings(c.settings);
    DEFAULTS_WINDOW& w = Open();
    EXPECT_EQ(w.Button(kBackupFirst).Text(), c.backupFirst) << c.settings;
    EXPECT_EQ(w.Field(kBackupPath).Text(), c.backupPath) << c.settings;
    EXPECT_EQ(w.Field(kTrace).Text(), c.trace) << c.settings;
    Send(kDefaultsBackupFirst);
    EXPECT_EQ(w.Button(kBackupFirst).Text(), std::string(c.backupFirst) == "ON" ? "OFF" : "ON");
    Send(kDefaultsBackupFirst);
    EXPECT_EQ(w.Button(kBackupFirst).Text(), c.backupFirst);
    Send(kUtilityExit);
  }
}

// A backup folder must be a full path where files can be made; one that is
// not there yet is made by the first backup, so the folder above it that is
// there must take them. Nothing is made or left behind by the check.
TEST_F(DefaultsTest, BackupFolderCheck) {
  fs::create_directory(dir_ + "/ro");
  Settings("");
  RefusingFiles files;
  files.refusals[dir_ + "/ro"] = EROFS;
  struct Case {
    std::string typed;
    std::string says;  // empty: taken
  } const cases[] = {
      {dir_, ""},
      {dir_ + "/new/deeper/", ""},
      {"backups", "ERROR! Name the backup folder by its full path, such as " + DefaultBackupPath() +
                      "."},
      {"", "ERROR! Name the backup folder by its full path, such as " + DefaultBackupPath() + "."},
      {dir_ + "/RCF.INI",
       "ERROR! No backup can be written to the folder " + dir_ + "/RCF.INI (Not a directory)."},
      {dir_ + "/RCF.INI/sub",
       "ERROR! No backup can be written to the folder " + dir_ + "/RCF.INI/sub (Not a directory)."},
      {dir_ + "/ro", "ERROR! No backup can be written to the folder " + dir_ +
                         "/ro (Read-only file system)."},
      {dir_ + "/ro/qpt/backups", "ERROR! No backup can be written to the folder " + dir_ +
                                     "/ro/qpt/backups (" + dir_ + "/ro: Read-only file system)."},
  };
  DEFAULTS_WINDOW& w = Open();
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFolderRefusal(c.typed), c.says) << c.typed;
    for (EVENT_CODE how : {L_SELECT, S_FOCUS_LOST}) {
      answers_.texts.clear();
      EndEdit(w.Field(kBackupPath), c.typed, how);
      EXPECT_EQ(answers_.texts, c.says.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.says})
          << c.typed;
      EXPECT_EQ(w.Field(kBackupPath).Text(), c.typed) << "a refused folder stays to be mended";
    }
  }
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"RCF.INI", "ro"})) << "nothing made, no probe left";
}

// A trace file: none (empty), or a full path of a file that can be appended
// to, or made in its folder. The check makes no file and changes none.
TEST_F(DefaultsTest, TraceFileCheck) {
  fs::create_directory(dir_ + "/ro");
  Settings("");
  WriteFile(dir_ + "/old.log", "kept\n");
  RefusingFiles files;
  files.refusals[dir_ + "/ro"] = EROFS;
  files.refusals[dir_ + "/old.log"] = EACCES;
  struct Case {
    std::string typed;
    std::string says;  // empty: taken
  } const cases[] = {
      {"", ""},
      {dir_ + "/new.log", ""},
      {dir_ + "/RCF.INI", ""},
      {"trace.log", "ERROR! Name the trace file by its full path, such as " +
                        platform::HomeDirectory() + "/qpt-trace.log, or leave it empty for no trace."},
      {dir_, "ERROR! The trace file " + dir_ + " cannot be written (Is a directory)."},
      {dir_ + "/none/t.log",
       "ERROR! The trace file " + dir_ + "/none/t.log cannot be written (No such file or directory)."},
      {dir_ + "/ro/t.log",
       "ERROR! The trace file " + dir_ + "/ro/t.log cannot be written (Read-only file system)."},
      {dir_ + "/old.log",
       "ERROR! The trace file " + dir_ + "/old.log cannot be written (Permission denied)."},
  };
  DEFAULTS_WINDOW& w = Open();
  for (const Case& c : cases) {
    EXPECT_EQ(TraceFileRefusal(c.typed), c.says) << c.typed;
    answers_.texts.clear();
    EndEdit(w.Field(kTrace), c.typed, L_SELECT);
    EXPECT_EQ(answers_.texts, c.says.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.says})
        << c.typed;
  }
  EXPECT_FALSE(fs::exists(dir_ + "/new.log")) << "the check makes no file";
  EXPECT_EQ(ReadFile("RCF.INI"), "");
  EXPECT_EQ(ReadFile(dir_ + "/old.log"), "kept\n");
}

// " &OK " stores the safe-programming rows with the others, and what it
// stored is what the next Radio > Program runs with; an emptied trace field
// turns the trace off.
TEST_F(DefaultsTest, BackupAndTraceSettingsRoundTrip) {
  DEFAULTS_WINDOW* w = &Open();
  Send(kDefaultsBackupFirst);
  w->Field(kBackupPath).SetText(dir_ + "/backups");
  w->Field(kTrace).SetText(dir_ + "/link.log");
  Send(kUtilityOk);
  ASSERT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << answers_.texts.front();
  const std::string stored = SettingsFile();
  for (const std::string& line :
       {std::string("BACKUPFIRST = \"OFF\"\n"), "BACKUPPATH = \"" + dir_ + "/backups\"\n",
        "TRACE = \"" + dir_ + "/link.log\"\n"}) {
    EXPECT_NE(stored.find(line), std::string::npos) << line << stored;
  }
  ProgramSafety safety = InteractiveSafety();
  EXPECT_FALSE(safety.backup);
  EXPECT_EQ(safety.backupFolder, dir_ + "/backups");
  EXPECT_EQ(ReadTracePath(), dir_ + "/link.log");
  EXPECT_FALSE(fs::exists(dir_ + "/backups")) << "made by the first backup, not by the dialog";

  w = &Open();
  EXPECT_EQ(w->Button(kBackupFirst).Text(), "OFF");
  EXPECT_EQ(w->Field(kBackupPath).Text(), dir_ + "/backups");
  EXPECT_EQ(w->Field(kTrace).Text(), dir_ + "/link.log");
  Send(kDefaultsBackupFirst);
  w->Field(kTrace).SetText("");
  Send(kUtilityOk);
  ASSERT_EQ(app_->WindowManager().First(), &app_->MainWindow());
  EXPECT_NE(SettingsFile().find("TRACE = \"\"\n"), std::string::npos) << SettingsFile();
  EXPECT_EQ(ReadTracePath(), "");
  safety = InteractiveSafety();
  EXPECT_TRUE(safety.backup);
}

// " &OK " checks every field once more: a value that cannot be used is
// refused with its message, the field is made current, nothing is stored
// and the window stays.
TEST_F(DefaultsTest, OkRefusesAValueThatCannotBeUsedAndStoresNothing) {
  struct Case {
    std::size_t row;
    std::string typed;
    std::string says;
  } const cases[] = {
      {kPath, dir_ + "/none", "ERROR! The default directory " + dir_ + "/none does not exist."},
      {kExt, "dat", "ERROR! The Filename Extension dat must have the form '.ABC'. "},
      {kDevice, "ttyUSB0", "ERROR! Name the serial device of COM1 by its full path"},
      {kBackupPath, dir_ + "/RCF.INI/b", "ERROR! No backup can be written to the folder " + dir_ +
                                             "/RCF.INI/b (Not a directory)."},
      {kTrace, dir_ + "/none/t.log", "ERROR! The trace file " + dir_ +
                                         "/none/t.log cannot be written (No such file or directory)."},
  };
  Settings("");
  for (const Case& c : cases) {
    DEFAULTS_WINDOW& w = Open();
    w.Field(c.row).SetText(c.typed);
    answers_.texts.clear();
    Send(kUtilityOk);
    ASSERT_EQ(answers_.texts.size(), 1u) << c.typed;
    EXPECT_EQ(answers_.texts[0].rfind(c.says, 0), 0u) << answers_.texts[0];
    EXPECT_EQ(app_->WindowManager().First(), &w) << c.typed;
    EXPECT_EQ(w.CurrentLeaf(), w.Editor(c.row)) << c.typed;
    EXPECT_EQ(SettingsFile(), "") << c.typed;
    Send(kUtilityExit);
  }
}

// A window in front of the dialog (the message of a check) takes the focus
// from the field, but the edit has not ended: no check runs, and a refused
// directory is not replaced behind the user's back.
TEST_F(DefaultsTest, AWindowInFrontEndsNoEdit) {
  DEFAULTS_WINDOW& w = Open();
  UI_WINDOW::Focus(w.Editor(kPath));
  w.Field(kPath).SetText(dir_ + "/none");
  answers_.texts.clear();
  UI_WINDOW front(0, 0, 20, 5);
  app_->WindowManager().Add(&front);
  Pump();
  ASSERT_EQ(app_->WindowManager().First(), &front);
  EXPECT_TRUE(answers_.texts.empty()) << answers_.texts.front();
  app_->WindowManager().Subtract(&front);
  Pump();
  EXPECT_EQ(w.Field(kPath).Text(), dir_ + "/none");
  // Leaving the field in the dialog still ends it.
  w.MoveFocus(true);
  Pump();
  EXPECT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(w.Field(kPath).Text(), dir_);
}

// The dialog, with the rows added, fits the screen of both displays.
TEST_F(DefaultsTest, FitsTheScreenOnBothDisplays) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    const char* display = screen == Screen::kText ? "text" : "graphics";
    Make(screen);
    app_->WindowManager().errorSystem = &answers_;
    DEFAULTS_WINDOW& w = Open();
    const UI_REGION at = w.ScreenRegion();
    EXPECT_LE(at.bottom, display_->Lines() - 1) << display;
    EXPECT_LE(at.right, display_->Columns() - 1) << display;
    for (const char* shown : {"Link Trace File:", " OK ", " Exit "}) {
      EXPECT_TRUE(display_->Find(shown)) << shown << " on the " << display << "\n" << Shown();
    }
    app_->WindowManager().errorSystem = &app_->MessageWindow();
    app_.reset();
  }
}

}  // namespace
}  // namespace qpt::test
