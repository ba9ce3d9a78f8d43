// What a radio holds before it is programmed: its items, mapped into a
// configuration of their own as Radio > Read maps a radio, and saved as a
// data file to restore it from. The program's own configuration is left as
// it was: the field list, the field screen, the database layout flag and the
// change flags are all given back afterwards.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace qpt {

class FI_CHOICE;
class ITEM_LIST;

struct RadioImage {
  bool typeKnown = false;  // the items held what the radio type is read from
  std::int32_t radioTypeCode = 0;
  std::string radioType;   // as RadioTypeName writes it
  bool esnKnown = false;  // the items held the ESN
  std::int32_t esn = 0;
  std::string chassisSerial;
};

// What a radio's items (read as Radio > Read reads them) say of the radio,
// mapped into a configuration of their own.
RadioImage MapRadioImage(const ITEM_LIST& items);
// The data file that Radio > Read, then File > Save would write of those
// items: kDataFileDone, or the writer's result.
int SaveRadioImage(const ITEM_LIST& items, const std::string& path);

// "Q7310-3XX (136-174 MHz)" for a radioType choice (its text and code); a
// code of no band: the text as it is, or "an unknown radio type" for none.
std::string RadioTypeName(const FI_CHOICE& radioType);
std::string RadioTypeName(std::string_view choiceText, std::int32_t code);

// A path for a new backup of the radio in folder: named by the ESN (else the
// chassis serial number, else "radio") and the local time, with ".dat";
// "-2", "-3" ... added when such a file exists. The folder is made if it is
// missing. Empty, with the system's reason, when it cannot be.
std::string NewBackupPath(const std::string& folder, const RadioImage& image, std::time_t when,
                          std::string& error);

}  // namespace qpt
