// The steps a safe program run adds to the procedure: the radio's own items
// read and backed up, its band checked, and the items written read back.
#include <cctype>
#include <ctime>

#include "datafile/data_file.h"
#include "datafile/radio_image.h"
#include "fields/fi_choice.h"
#include "link/radio_procedure.h"
#include "radiodb/map_list.h"
#include "settings/settings_keys.h"

namespace qpt {

void RadioProcedure::UseSafety(ProgramSafety safety) {
  safe_ = command_ == kCmdProgram;
  safety_ = std::move(safety);
  if (safety_.backupFolder.empty()) safety_.backupFolder = ReadBackupPath();
}

// Reads the radio as Radio > Read does (size, list, every item) for the
// backup, or, without one, the list and the items that tell the radio type.
// An admission, when asked for, comes first: it needs only the list and the
// identity items.
void RadioProcedure::StartRadioImage() {
  if (safety_.admit && !report_.admitted) {
    pass_ = Pass::kAdmit;
    PutStep(kStepList);
    return;
  }
  pass_ = Pass::kImage;
  PutStep(safety_.backup ? kStepSize : kStepList);
}

void RadioProcedure::RadioImageStep() {
  const RadioImage image = MapRadioImage(image_);
  if (image.esnKnown) report_.esn = std::to_string(image.esn);
  if (pass_ == Pass::kAdmit) {
    Admit(image);
    return;
  }
  imageRead_ = true;
  if (safety_.backup) {
    view_.SetStatus(StepStatusText(kStepRadioImage));
    std::string error;
    const std::string path =
        NewBackupPath(safety_.backupFolder, image, std::time(nullptr), error);
    if (path.empty() || SaveRadioImage(image_, path) != kDataFileDone) {
      if (error.empty()) error = "the file cannot be written";
      Stop("ERROR! The backup of the radio could not be written to " +
           (path.empty() ? safety_.backupFolder : path) + " (" + error +
           "). Nothing was written to the radio.");
      return;
    }
    report_.backupFile = path;
    view_.SetStatus("");
  }
  BandCheck(image);
}

void RadioProcedure::Admit(const RadioImage& image) {
  const RadioAdmission admission = safety_.admit(image);
  if (!admission.refusal.empty()) {
    Stop(admission.refusal);
    return;
  }
  report_.admitted = true;
  if (admission.map != nullptr) map_ = admission.map;
  StartRadioImage();
}

void RadioProcedure::BandCheck(const RadioImage& image) {
  const FI_CHOICE* type = RadioTypeField(*map_);
  if (type == nullptr || (image.typeKnown && image.radioTypeCode == type->GetEnumCode(0))) {
    PutStep(kStepProgramming);
    return;
  }
  const std::string file = RadioTypeName(*type);
  const std::string text = image.typeKnown
                               ? "this radio is " + image.radioType + "; the file is for " + file
                               : "the type of this radio cannot be told (it holds no radio "
                                 "type); the file is for " + file;
  std::string sentence = text;
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  if (safety_.force) {
    Message("WARNING! " + sentence + ". It is programmed all the same, as forced.");
    PutStep(kStepProgramming);
    return;
  }
  if (safety_.ask) {
    Message("WARNING! " + sentence + ".");
    if (view_.Ask("Program this radio anyway?", kAnswerProgramOtherBand, kAnswerLeaveOtherBand)) {
      askingBand_ = true;
      moved_ = true;  // waits for the answer
      return;
    }
  }
  report_.bandRefused = true;
  Stop("ERROR! " + sentence + ". Nothing was written to the radio.");
}

void RadioProcedure::BandAnswer(EVENT_CODE answer) {
  askingBand_ = false;
  if (answer == kAnswerProgramOtherBand) {
    PutStep(kStepProgramming);
    return;
  }
  report_.bandRefused = true;
  Stop("The radio was left as it was: nothing was written to it.");
}

// The identity is in: the read-back of the items written, or the end.
void RadioProcedure::AfterIdentity() {
  if (const std::string esn = EsnOf(*map_); !esn.empty()) report_.esn = esn;
  if (safe_ && safety_.verify && !written_.empty()) {
    pass_ = Pass::kVerify;
    flags_ |= kRunReading | kRunFirstPass;
    PutStep(kStepReadItems);
    return;
  }
  Finish();
}

void RadioProcedure::VerifyStep() {
  report_.differences.clear();
  for (const auto& item : written_) {
    const RADIO_ITEM* read = readBack_.FindItem(item->GetNumber());
    const auto difference =
        CompareItem(item->GetNumber(), item->Bytes(),
                    read != nullptr ? read->Bytes() : std::span<const std::uint8_t>());
    if (difference) report_.differences.push_back(*difference);
  }
  report_.verifyDone = true;
  Finish();
  if (report_.differences.empty()) return;
  Message(DifferencesText(report_, *map_));
  outcome_ = Outcome::kMismatch;
}

}  // namespace qpt
