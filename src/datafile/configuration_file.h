// The program's data and its data files, as File > New, Load and Save treat
// them: one implementation for the batch commands, the radio commands and
// the File menu.
#pragma once

#include <string>
#include <string_view>

#include "fields/field_list.h"
#include "radiodb/map_list.h"

namespace qpt {

// The field list with its rules and start-up defaults, and the map list over
// it. The field list is installed for the process (callbacks find items
// through it) for as long as this lives.
class CONFIGURATION {
 public:
  CONFIGURATION();
  ~CONFIGURATION();
  CONFIGURATION(const CONFIGURATION&) = delete;
  CONFIGURATION& operator=(const CONFIGURATION&) = delete;

  FIELD_LIST& Fields() { return fields_; }
  MAPLIST& Map() { return map_; }

 private:
  FIELD_LIST fields_;
  MAPLIST map_;
};

// File > New: every field back to its default; the data-changed bit cleared.
void NewConfiguration(FIELD_LIST& fields);

// "ERROR! The File PATH was not found, Please pick again".
std::string FileNotFoundMessage(const std::string& path);

// File > Load of path: every field back to its default, then ReadDataFile.
// Returns its result (kDataFileRefused also for a file that does not exist)
// and the text the technician is shown: "Radio data read from %s." or the
// error. A successful load sets the data-changed bit.
int LoadConfiguration(FIELD_LIST& fields, MAPLIST& map, const std::string& path,
                      std::string& message);

// Leaves in the fields what a data file of them carries, as saving them and
// loading the file back would (the identity fields, which no data file
// holds, go back to their defaults). Returns the reader's result; or, with
// the fields left as they are and each value shown as an error,
// kDataFileCannotHold when a save would refuse them.
int KeepDataFileContent(FIELD_LIST& fields, MAPLIST& map);

// The fields as they were last loaded from or saved to a data file, or made
// new, kept for each field list: every successful ReadDataFile and
// WriteDataFile (for the installed list), New and the making of a
// CONFIGURATION note it; its end forgets it. UnsavedChanges tells whether
// the fields hold anything else now (an edit, a radio read), for the
// question asked before the program ends; a list never noted has.
void NoteDataKept(const FIELD_LIST& fields);
void ForgetDataKept(const FIELD_LIST& fields);
bool UnsavedChanges(const FIELD_LIST& fields);

// Whether the item is one of the radio's own identity fields: every map entry
// of it is read from the radio only, and no data file holds it.
bool IsRadioIdentity(const MAPLIST& map, const FI_BASE& item);

// Which command saves, for the wording of a failure.
enum class SaveCommand {
  kSave,    // File > Save to the current file
  kSaveAs,  // the file window's Save As (also New, then Save)
};

// The texts shown for a result of ReadDataFile or WriteDataFile on path
// (the file window and the main window show the same).
std::string LoadMessage(int result, const std::string& path);
// A save that failed says why when the system told (error, an errno; 0 for
// none): "... couldn't open a.dat: The disk is full, make room or choose
// another place." The critical-error texts are the file window's. A save
// refused for values the file cannot hold names them (cannotHold, the item
// list's CannotHoldText).
std::string SaveMessage(int result, const std::string& path, SaveCommand command,
                        int error = 0, std::string_view cannotHold = {});

// WriteDataFile of the fields to path. Returns its result and the text shown:
// "Radio data written to %s." or the command's failure message. The file that
// was there is kept whole on any failure.
int SaveConfiguration(MAPLIST& map, const std::string& path, SaveCommand command,
                      std::string& message);

}  // namespace qpt
