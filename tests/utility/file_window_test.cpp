// The file window in the program, on a headless display: the name rules, the
// overwrite question, moving between directories and roots, the disk errors
// (played by a file system that refuses), loading and saving through it.
#include "utility/file_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <fstream>
#include <map>

#include "datafile/data_file.h"
#include "fields/fi_integer.h"
#include "fields/field_list.h"
#include "fields/field_values.h"
#include "platform/file_system.h"
#include "shell/main_menu.h"
#include "state/state.h"
#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/keys.h"
#include "toolkit/list.h"
#include "utility_fixture.h"

namespace qpt::test {
namespace {

namespace fs = std::filesystem;

// The real file system, but for the roots it offers and the errors it is
// told to give for a path (each given `times` times, then the real answer).
class RefusingFileSystem : public platform::FileSystem {
 public:
  struct Refusal {
    int err;
    int times;
  };
  int List(const std::string& dir, std::vector<platform::DirectoryEntry>& entries) override {
    ++lists[dir];
    if (int err = Refused(dir); err != 0) return err;
    return platform::FileSystem::List(dir, entries);
  }
  int Exists(const std::string& path) override {
    if (int err = Refused(path); err != 0) return err;
    return platform::FileSystem::Exists(path);
  }
  std::vector<platform::FileRoot> Roots() override { return roots; }

  int Refused(const std::string& path) {
    auto it = refusals.find(path);
    if (it == refusals.end() || it->second.times == 0) return 0;
    --it->second.times;
    return it->second.err;
  }
  std::map<std::string, Refusal> refusals;
  std::map<std::string, int> lists;
  std::vector<platform::FileRoot> roots;
};

class FileWindowTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    for (const char* sub : {"data", "data/sub", "data/.hidden", "home", "stick"}) {
      fs::create_directory(dir_ + "/" + sub);
    }
    for (const char* file : {"data/a.dat", "data/B.DAT", "data/notes.txt", "data/.old.dat",
                             "data/sub/inner.dat", "stick/usb.dat"}) {
      std::ofstream(dir_ + "/" + file) << "x";
    }
    data_ = dir_ + "/data";
    fs_.roots = {{"/", "/", platform::RootKind::kSystem},
                 {"~", dir_ + "/home", platform::RootKind::kHome},
                 {"stick", dir_ + "/stick", platform::RootKind::kRemovable}};
    previous_ = platform::SetFileSystem(&fs_);
    Settings("FILEPATH = \"" + data_ + "\"\n");
  }
  void TearDown() override {
    UtilityTest::TearDown();
    platform::SetFileSystem(previous_);
  }

  // The program with the file window open for the command.
  FILE_WINDOW& Open(EVENT_CODE command) { return *UtilityTest::Open<FILE_WINDOW>(command); }
  // Types into the name field and presses Enter there.
  void Enter(FILE_WINDOW& w, const std::string& text) {
    w.NameField().SetText(text);
    w.NameField().Event(UI_EVENT(L_SELECT));
    Pump();
  }
  static std::vector<std::string> Entries(UI_VLIST& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i)->Text());
    return out;
  }
  using Names = std::vector<std::string>;

  std::string data_;
  RefusingFileSystem fs_;
  platform::FileSystem* previous_ = nullptr;
};

TEST(FileNameRules, MaskExtensionAndForbiddenCharacters) {
  const std::pair<const char*, const char*> masks[] = {
      {".dat", "*.dat"}, {"dat", "*.dat"}, {"*.dat", "*.dat"}, {".datafile", "*.dataf"},
      {"*.*", "*.*"},    {"", "*."},
  };
  for (const auto& [ext, mask] : masks) EXPECT_EQ(MaskOf(ext), mask) << ext;
  EXPECT_EQ(ExtensionOf("*.dat"), ".dat");
  EXPECT_EQ(ExtensionOf("*.*"), ".*");

  const std::pair<const char*, const char*> names[] = {
      {"radio", "radio.dat"},        {"radio.x", "radio.x"},        {"", ""},
      {"sub.d/radio", "sub.d/radio.dat"}, {"../radio", "../radio.dat"}, {"r.", "r."},
  };
  for (const auto& [typed, used] : names) EXPECT_EQ(WithDefaultExtension(typed, ".dat"), used);

  for (char c : std::string(" +,\\:;<>=|{}()[]'\"")) {
    EXPECT_TRUE(HasForbiddenCharacter(std::string("a") + c + "b.dat")) << c;
  }
  for (const char* ok : {"radio-1_a.dat", "sub/radio.dat", "/tmp/x.dat", "Ä.dat", "a*.dat"}) {
    EXPECT_FALSE(HasForbiddenCharacter(ok)) << ok;
  }
}

TEST_F(FileWindowTest, OpensInTheDataDirectoryWithTheMaskAndLayout) {
  struct Case {
    const char* settings;
    const char* mask;
    const char* directory;  // relative to the test's directory
  } const cases[] = {
      {"", "*.dat", "data"},
      {"FILEEXT = \"*.txt\"\n", "*.txt", "data"},
      {"FILEEXT = \"txt\"\n", "*.txt", "data"},
      {"FILEPATH = \"nowhere\"\n", "*.dat", ""},  // a path that is not there: where it is
      {"FILEPATH = \"data/sub\"\n", "*.dat", "data/sub"},
  };
  for (const Case& c : cases) {
    Settings(std::string(c.settings) + "FILEPATH = \"" + data_ + "\"\n");
    FILE_WINDOW& w = Open(kCmdLoad);
    EXPECT_EQ(w.Mask(), c.mask) << c.settings;
    EXPECT_EQ(w.NameField().Text(), c.mask) << c.settings;
    const std::string want = *c.directory ? dir_ + "/" + c.directory : dir_;
    EXPECT_EQ(w.Directory(), want) << c.settings;
    EXPECT_EQ(w.Text(), "File Window");
    EXPECT_EQ(w.ScreenRegion(), UI_REGION::Of(15, 4, 58, 14));
    EXPECT_EQ(w.PrintMenu(), nullptr);
    EXPECT_EQ(Entries(w.Drives()), (Names{"/", "~", "stick"}));
    app_.reset();
  }
}

TEST_F(FileWindowTest, ListsDirectoriesAndDataFilesSorted) {
  FILE_WINDOW& w = Open(kCmdLoad);
  EXPECT_EQ(Entries(w.Directories()), (Names{"..", "sub"})) << "hidden ones left out";
  EXPECT_EQ(Entries(w.Files()), (Names{"B.DAT", "a.dat"})) << "any letter case, sorted";
  EXPECT_TRUE(display_->Find("Directory: " + data_)) << Shown();
}

// A pattern typed with Enter lists what it matches; the next move without
// a pattern goes back to the mask.
TEST_F(FileWindowTest, TypedPatternsAndDirectories) {
  struct Case {
    const char* typed;
    const char* directory;  // after, relative to the test's directory
    Names files;
    const char* field;
  } const cases[] = {
      {"*.txt", "data", {"notes.txt"}, "*.txt"},
      {"*", "data", {"B.DAT", "a.dat"}, "*.dat"},  // no dot: the extension added
      {"*.", "data", {}, "*."},
      {"", "data", {"B.DAT", "a.dat"}, "*.dat"},
      {"sub/*.dat", "data/sub", {"inner.dat"}, "*.dat"},
      {"../stick/*.dat", "stick", {"usb.dat"}, "*.dat"},
      {"nosuch/*.dat", "data", {"B.DAT", "a.dat"}, "*.dat"},  // stays, silently
      {"?.dat", "data", {"B.DAT", "a.dat"}, "?.dat"},
      {"*.TXT", "data", {"notes.txt"}, "*.TXT"},
  };
  for (const Case& c : cases) {
    FILE_WINDOW& w = Open(kCmdLoad);
    Enter(w, c.typed);
    EXPECT_EQ(w.Directory(), dir_ + "/" + c.directory) << c.typed;
    EXPECT_EQ(Entries(w.Files()), c.files) << c.typed;
    EXPECT_EQ(w.NameField().Text(), c.field) << c.typed;
    EXPECT_TRUE(answers_.texts.empty()) << c.typed << ": " << answers_.texts.front();
    // A pattern stays for the next move; a name without one brings the
    // mask back.
    Send(kFileDirectory, ".");
    EXPECT_EQ(w.NameField().Text(), c.field) << c.typed;
    w.NameField().SetText("radio.dat");
    Send(kFileDirectory, ".");
    EXPECT_EQ(w.NameField().Text(), "*.dat") << c.typed;
    EXPECT_EQ(Entries(w.Files()).size(), c.directory == std::string("data") ? 2u : 1u) << c.typed;
    app_.reset();
  }
}

TEST_F(FileWindowTest, DirectoryAndRootMoves) {
  FILE_WINDOW& w = Open(kCmdLoad);
  Send(kFileDirectory, "sub");
  EXPECT_EQ(w.Directory(), data_ + "/sub");
  EXPECT_EQ(Entries(w.Files()), (Names{"inner.dat"}));
  Send(kFileDirectory, "..");
  Send(kFileDirectory, "..");
  EXPECT_EQ(w.Directory(), dir_);
  Send(kFileDrive, "stick");
  EXPECT_EQ(w.Directory(), dir_ + "/stick");
  EXPECT_EQ(Entries(w.Files()), (Names{"usb.dat"}));
  Send(kFileDrive, "/");
  EXPECT_EQ(w.Directory(), "/");
  const Names top = Entries(w.Directories());
  EXPECT_EQ(std::count(top.begin(), top.end(), ".."), 0) << "a root has no \"..\"";
  EXPECT_EQ(std::count(top.begin(), top.end(), "tmp"), 1);
  Send(kFileDrive, "~");
  EXPECT_EQ(Entries(w.Directories()), (Names{".."}));
  // A file chosen goes into the name field.
  Send(kFileDrive, "stick");
  Send(kFileEntry, "usb.dat");
  EXPECT_EQ(w.NameField().Text(), "usb.dat");
  EXPECT_EQ(w.FullName("usb.dat"), dir_ + "/stick/usb.dat");
  EXPECT_EQ(w.FullName("../data/A.Dat"), data_ + "/A.Dat") << "letter case kept";
  EXPECT_EQ(w.FullName("/tmp/x.dat"), "/tmp/x.dat");
  // The program's working directory never moved.
  EXPECT_EQ(fs::current_path(), fs::path(dir_));
}

// Disk errors while listing: the table's text naming the place; " &OK "
// tries again, "&Cancel" leaves the directory and the lists as they were.
TEST_F(FileWindowTest, DiskErrorsWhileListingAskToRetry) {
  struct Case {
    EVENT_CODE code;
    const char* text;
    int err;
    const char* says;
  } const cases[] = {
      {kFileDrive, "stick", ENOMEDIUM, "ERROR! Drive not ready, please insert a disk"},
      {kFileDrive, "stick", ENOENT, "ERROR! Unknown disk drive"},
      {kFileDrive, "stick", EIO, "ERROR! Unable to read data"},
      {kFileDirectory, "sub", EACCES, "ERROR! Access denied"},
      {kFileDirectory, "sub", EMEDIUMTYPE, "ERROR! Unknown disk format error"},
  };
  for (const Case& c : cases) {
    const std::string place = c.code == kFileDrive ? dir_ + "/stick" : data_ + "/sub";
    for (bool retry : {false, true}) {
      FILE_WINDOW& w = Open(kCmdLoad);
      const Names before = Entries(w.Files());
      fs_.refusals[place] = {c.err, 1};
      answers_.texts.clear();
      answers_.answers = {retry};
      Send(c.code, c.text);
      ASSERT_EQ(answers_.texts.size(), 1u) << c.says;
      EXPECT_EQ(answers_.texts[0].rfind(c.says, 0), 0u) << answers_.texts[0];
      EXPECT_NE(answers_.texts[0].find("\n" + place), std::string::npos) << answers_.texts[0];
      if (retry) {
        EXPECT_EQ(w.Directory(), place) << c.says;
        EXPECT_EQ(fs_.lists[place], 2) << c.says;
      } else {
        EXPECT_EQ(w.Directory(), data_) << c.says;
        EXPECT_EQ(Entries(w.Files()), before) << c.says;
      }
      fs_.refusals.clear();
      fs_.lists.clear();
      app_.reset();
    }
  }
}

TEST_F(FileWindowTest, EnterAddsTheExtensionAndChecksTheNameTheButtonDoesNot) {
  FILE_WINDOW& w = Open(kCmdSaveAsNoValidation);
  Enter(w, "radio");
  EXPECT_EQ(w.NameField().Text(), "radio.dat");
  EXPECT_TRUE(fs::exists(data_ + "/radio.dat"));
  EXPECT_EQ(app_->MainWindow().FileName(), data_ + "/radio.dat");
  EXPECT_TRUE(display_->Find("Radio data written to radio.dat.")) << Shown();

  w.NameField().SetText("plain");
  Send(kUtilityOk);
  EXPECT_TRUE(fs::exists(data_ + "/plain")) << "the OK button takes the name as it is";
  EXPECT_FALSE(fs::exists(data_ + "/plain.dat"));

  for (const char* bad : {"a b.dat", "a\\b.dat", "c:x.dat", "x(1).dat"}) {
    answers_.texts.clear();
    Enter(w, bad);
    ASSERT_EQ(answers_.texts.size(), 1u) << bad;
    EXPECT_EQ(answers_.texts[0], "ERROR! Invalid FileName " + std::string(bad) + ", Please re-enter.");
    EXPECT_FALSE(fs::exists(data_ + "/" + bad)) << bad;
  }
  // OK with no name or a pattern only beeps.
  for (const char* none : {"", "*.dat", "r?.dat"}) {
    answers_.texts.clear();
    const int beeps = display_->Beeps();
    w.NameField().SetText(none);
    Send(kUtilityOk);
    EXPECT_EQ(display_->Beeps(), beeps + 1) << none;
    EXPECT_TRUE(answers_.texts.empty()) << none;
  }
}

// Saving over a file asks first; Cancel changes nothing, not even the main
// window's file name.
TEST_F(FileWindowTest, OverwriteQuestion) {
  for (bool overwrite : {false, true}) {
    FILE_WINDOW& w = Open(kCmdSaveAsNoValidation);
    answers_.texts.clear();
    answers_.answers = {overwrite};
    w.NameField().SetText("a.dat");
    Send(kUtilityOk);
    ASSERT_EQ(answers_.texts.size(), 1u);
    EXPECT_EQ(answers_.texts[0], "WARNING! File: a.dat   already exists. Overwrite it?");
    EXPECT_EQ(ReadFile(data_ + "/a.dat") == "x", !overwrite);
    EXPECT_EQ(app_->MainWindow().FileName(), overwrite ? data_ + "/a.dat" : "Untitled");
    app_.reset();
  }
}

// A medium that refuses the write: its error with a retry; the retry may
// succeed; cancelled, nothing more is said and no file is made.
TEST_F(FileWindowTest, DiskErrorsWhileWritingAskToRetry) {
  struct Case {
    int err;
    const char* says;
  } const cases[] = {
      {EROFS, "ERROR! Disk is write protected, cancel this, remove disk and unprotect"},
      {ENOSPC, "ERROR! The disk is full"},
      {EIO, "ERROR! Unable to write data"},
      {EACCES, "ERROR! Access denied"},
      {ENOMEDIUM, "ERROR! Drive not ready, please insert a disk"},
  };
  for (const Case& c : cases) {
    for (bool retry : {false, true}) {
      FILE_WINDOW& w = Open(kCmdSaveAsNoValidation);
      int calls = 0;
      w.writeDataFile = [&calls, &c](MAPLIST& map, const std::string& path) {
        if (++calls == 1) {
          errno = c.err;
          return kDataFileRefused;
        }
        return WriteDataFile(map, path);
      };
      answers_.texts.clear();
      answers_.answers = {retry};
      w.NameField().SetText("new.dat");
      Send(kUtilityOk);
      ASSERT_EQ(answers_.texts.size(), 1u) << c.says;
      EXPECT_EQ(answers_.texts[0].rfind(c.says, 0), 0u) << answers_.texts[0];
      EXPECT_NE(answers_.texts[0].find("\n" + data_ + "/new.dat"), std::string::npos);
      EXPECT_EQ(calls, retry ? 2 : 1);
      EXPECT_EQ(fs::exists(data_ + "/new.dat"), retry) << c.says;
      EXPECT_EQ(w.Status().Text(), retry ? "Radio data written to new.dat." : "") << c.says;
      app_.reset();
      fs::remove(data_ + "/new.dat");
    }
  }
  // A failure that is no disk error: the Part's warning, naming the file.
  FILE_WINDOW& w = Open(kCmdSaveAsNoValidation);
  w.writeDataFile = [](MAPLIST&, const std::string&) { return kDataFileRefused; };
  answers_.texts.clear();
  w.NameField().SetText("new.dat");
  Send(kUtilityOk);
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0],
            "WARNING! The Program  couldn't open new.dat. It may be a read-only file.");
  EXPECT_EQ(app_->MainWindow().FileName(), data_ + "/new.dat") << "taken before writing";
}

// A value the data file cannot hold (a group fleet's highest number left
// below the group numbers): the save is refused by name and makes no file.
TEST_F(FileWindowTest, AValueTheFileCannotHoldIsNamedAndNoFileIsMade) {
  Make();
  app_->WindowManager().errorSystem = &answers_;
  const ValuesByIdentifier& v = ProcessValues();
  ASSERT_TRUE(v.SetRowsInUse("lookupTable", 1));
  v.SetStoredValue("lookupTable_highestNumInFt", 79, 0);
  v.SetChoiceByCode("lookupTable_ftType", 1, 0);
  FILE_WINDOW& w = Open(kCmdSaveAsNoValidation);
  w.NameField().SetText("new.dat");
  Send(kUtilityOk);
  ASSERT_EQ(answers_.texts.size(), 1u);
  EXPECT_EQ(answers_.texts[0],
            "ERROR! Nothing was written to new.dat: lookupTable_highestNumInFt[0] = 79 (Highest "
            "Number in Fleet of lookup table row 1, a Group fleet) cannot be stored; it must lie "
            "in 90..99.");
  EXPECT_FALSE(fs::exists(data_ + "/new.dat"));
  EXPECT_EQ(v.StoredValue("lookupTable_highestNumInFt", 0), 79);
}

// Load: a value saved through the window comes back through it; the files
// that cannot be loaded say why and leave the main window's name alone.
TEST_F(FileWindowTest, LoadReadsTheFileAndNamesIt) {
  Make();
  app_->WindowManager().errorSystem = &answers_;
  FI_INTEGER* own = FindAs<FI_INTEGER>("ownIndNum");
  ASSERT_NE(own, nullptr);
  own->SetValue(own->FromStored(77), 0);
  FILE_WINDOW* w = &Open(kCmdSaveAsNoValidation);
  w->NameField().SetText("saved.dat");
  Send(kUtilityOk);
  Send(kUtilityExit);
  ASSERT_EQ(app_->WindowManager().First(), &app_->MainWindow());
  WriteFile(data_ + "/broken.dat", "f0000something\n");
  ASSERT_EQ(RunQpt(data_, {"new", "other.dat"}).status, 0);
  std::string other = ReadFile(data_ + "/other.dat");
  other.replace(0, 21, "f0000055137333131DE\r\n");  // "Q7311", checksum and all
  WriteFile(data_ + "/other.dat", other);

  struct Case {
    const char* name;
    std::optional<std::string> says;  // none: loaded
  } const cases[] = {
      {"none.dat", "ERROR! The File " + data_ + "/none.dat was not found, Please pick again"},
      {"broken.dat", "ERROR! Invalid or corrupted Data File: broken.dat."},
      {"other.dat", "ERROR! File does Not match this product, File:other.dat."},
      {"saved.dat", std::nullopt},
  };
  for (const Case& c : cases) {
    answers_.texts.clear();
    ClearDataChanged();
    w = &Open(kCmdLoad);
    EXPECT_EQ(own->GetStoredValue(0), 20) << "Load starts from the defaults";
    w->NameField().SetText(c.name);
    Send(kUtilityOk);
    if (c.says) {
      ASSERT_EQ(answers_.texts.size(), 1u) << c.name;
      EXPECT_EQ(answers_.texts[0], *c.says);
      EXPECT_NE(app_->MainWindow().FileName(), data_ + "/" + c.name);
      EXPECT_FALSE(DataChanged()) << c.name;
    } else {
      EXPECT_TRUE(answers_.texts.empty()) << answers_.texts.front();
      EXPECT_EQ(own->GetStoredValue(0), 77);
      EXPECT_EQ(app_->MainWindow().FileName(), data_ + "/saved.dat");
      EXPECT_EQ(w->Status().Text(), "Radio data read from saved.dat.");
      EXPECT_TRUE(DataChanged());
    }
    if (c.says && std::string(c.name) == "none.dat") {
      EXPECT_EQ(w->NameField().Text(), "*.dat");
    }
    Send(kUtilityExit);
  }
}

TEST_F(FileWindowTest, DiskErrorWhileReadingAsksToRetry) {
  for (bool retry : {false, true}) {
    FILE_WINDOW& w = Open(kCmdLoad);
    int calls = 0;
    w.readDataFile = [&calls](MAPLIST&, const std::string&) {
      errno = ++calls == 1 ? EIO : 0;
      return calls == 1 ? kDataFileRefused : kDataFileDone;
    };
    answers_.texts.clear();
    answers_.answers = {retry};
    w.NameField().SetText("a.dat");
    Send(kUtilityOk);
    ASSERT_EQ(answers_.texts.size(), 1u) << "nothing more after Cancel";
    EXPECT_EQ(answers_.texts[0], "ERROR! Unable to read data\n" + data_ + "/a.dat");
    EXPECT_EQ(calls, retry ? 2 : 1);
    EXPECT_EQ(app_->MainWindow().FileName(), retry ? data_ + "/a.dat" : "Untitled");
    EXPECT_EQ(w.Status().Text(), retry ? "Radio data read from a.dat." : "");
    app_.reset();
  }
}

TEST_F(FileWindowTest, LoadAsksBeforeChangedDataIsLostAndExitClosesTheWindow) {
  Make();
  MarkDataChanged();
  After(10, [this] { display_->InjectKey(K_ESC); });  // "&Cancel" on the warning
  app_->EventManager().Put(UI_EVENT(kCmdLoad));
  Pump();
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << "cancelled";
  EXPECT_TRUE(DataChanged());
  After(10, [this] { display_->InjectKey(K_ENTER); });
  app_->EventManager().Put(UI_EVENT(kCmdLoad));
  Pump();
  auto* w = dynamic_cast<FILE_WINDOW*>(app_->WindowManager().First());
  ASSERT_NE(w, nullptr) << Shown();
  EXPECT_FALSE(DataChanged());
  Send(kUtilityExit);
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow());
  EXPECT_EQ(app_->MainWindow().FileName(), "Untitled");
  EXPECT_EQ(fs::current_path(), fs::path(dir_));
}

// Save of an untitled configuration goes the way of Save As.
TEST_F(FileWindowTest, SaveOfAnUntitledConfigurationOpensTheWindow) {
  Make();
  app_->EventManager().Put(UI_EVENT(kCmdSave));
  Pump();
  ASSERT_TRUE(display_->Find("Run Final Validation?")) << Shown();
  display_->InjectKey('n');
  Pump();
  auto* w = dynamic_cast<FILE_WINDOW*>(app_->WindowManager().First());
  ASSERT_NE(w, nullptr) << Shown();
}

}  // namespace
}  // namespace qpt::test
