// A program run made safe: the radio backed up before anything is written,
// a radio of another band refused, every item written read back and
// compared, and an account of what was done, for the radio window, the
// batch commands and whatever programs many radios in a row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datafile/radio_image.h"
#include "radiodb/item_compare.h"

namespace qpt {

class FI_CHOICE;
class MAPLIST;

// Whether a radio is programmed, once its identity is known: the map list
// to program it from (null: the run's own), or why it is left alone.
struct RadioAdmission {
  MAPLIST* map = nullptr;
  std::string refusal;  // empty: programmed
};

// How a program run protects the radio.
struct ProgramSafety {
  bool backup = true;      // read the radio first and save it as a data file
  std::string backupFolder;  // where; the BACKUPPATH setting's when empty
  bool verify = true;      // read back every item written and compare
  bool force = false;      // program a radio of another band without asking
  bool ask = false;        // ask before programming a radio of another band
  // When set, asked once the radio's identity items are read, before anything
  // else of it is read, saved or written (whatever programs many radios in a
  // row decides there which of its configurations this radio gets).
  std::function<RadioAdmission(const RadioImage&)> admit;
};

// The safety of Radio > Program: BACKUPFIRST and BACKUPPATH; verified; a
// radio of another band is programmed only when the technician says so.
ProgramSafety InteractiveSafety();

// What a program run did.
struct ProgramReport {
  std::string radioType;    // of the configuration written (RadioTypeName)
  std::string esn;          // of the radio, once known
  std::string backupFile;   // the backup written, or empty
  bool bandRefused = false; // the radio is of another band and was left alone
  bool admitted = false;    // ProgramSafety::admit took the radio
  int itemsToWrite = 0;
  int itemsWritten = 0;     // acknowledged by the radio
  bool writingStarted = false;  // programming mode was asked for ("b")
  bool verifyDone = false;  // every item written was read back and compared
  std::vector<ItemDifference> differences;

  // Some, but not all, of the items may be in the radio.
  bool PartlyProgrammed() const { return writingStarted && itemsWritten < itemsToWrite; }
  bool AllWritten() const { return writingStarted && itemsWritten == itemsToWrite; }
  bool Verified() const { return verifyDone && differences.empty(); }
};

// The radioType field of the configuration a map list packs (null for a map
// without one), its name (RadioTypeName) and the ESN it holds, as texts
// (empty when the map has none).
const FI_CHOICE* RadioTypeField(const MAPLIST& map);
std::string RadioTypeOf(const MAPLIST& map);
std::string EsnOf(const MAPLIST& map);

// One line: "programmed: Q7310-3XX (136-174 MHz), ESN 4660, 57 of 57 items
// written, verified, backup /path" (the first word: programmed, partly
// programmed or not programmed; then verified, not verified or read-back
// differs; backup none when there is none).
std::string SummaryLine(const ProgramReport& report);
// The status a finished run leaves in the radio window.
std::string FinishedStatus(const ProgramReport& report);
// What a run that stops after programming mode was asked for must say.
std::string PartlyProgrammedText(const ProgramReport& report);
// The items that read back otherwise than written (the first five), and the
// fields each carries; empty when there are none.
std::string DifferencesText(const ProgramReport& report, const MAPLIST& map);

}  // namespace qpt
