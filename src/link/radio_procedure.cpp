#include "link/radio_procedure.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "datafile/product_check.h"
#include "codec/error_table.h"
#include "codec/link_message.h"
#include "forms/form_codes.h"
#include "link/io_msg.h"
#include "link/link_trace.h"
#include "link/radio_configuration.h"
#include "platform/serial_port.h"
#include "radiodb/item_map.h"
#include "radiodb/map_list.h"
#include "settings/settings_keys.h"
#include "toolkit/event_manager.h"

namespace qpt {
namespace {

struct StepText {
  EVENT_CODE step;
  std::string_view text;
};

constexpr std::array<StepText, 12> kStepTexts{{
    {kStepClose, "Closing Existing Port..."},
    {kStepEstablish, "Establishing Serial Link to Radio..."},
    {kStepConfiguration, "Reading Configuration..."},
    {kStepProgramming, "Programming Mode Entered..."},
    {kStepExitProgramming, "Exiting Programming Mode..."},
    {kStepSize, "Reading Database Size..."},
    {kStepList, "Reading Database list..."},
    {kStepReadItems, "Reading Database Items..."},
    {kStepWriteItems, "Writing Database Items..."},
    {kStepMapping, "Mapping Items..."},
    {kStepRadioImage, "Saving the Backup..."},
    {kLinkFailure, "ERROR! Hit ESC to abort the Procedure !!!"},
}};

// The status texts of the reading passes of a safe program run.
constexpr std::string_view kBackupStatus = "Backing Up Database Items...";
constexpr std::string_view kRadioTypeStatus = "Reading Radio Type...";
constexpr std::string_view kVerifyStatus = "Verifying Database Items...";
constexpr std::string_view kIdentityStatus = "Reading the Radio's Identity...";

constexpr int kLargestItem = 4096;
constexpr std::size_t kLongestSizeText = 4;
// Unusual size answers taken before the run gives up asking.
constexpr int kLinkMaxRetriesOfSize = 3;

bool IsStep(EVENT_CODE code) {
  return code == kStepClose || code == kStepEstablish ||
         (code >= kStepConfiguration && code <= kStepMapping) || code == kStepRadioImage ||
         code == kStepVerify;
}

bool IsBandAnswer(EVENT_CODE code) {
  return code == kAnswerProgramOtherBand || code == kAnswerLeaveOtherBand ||
         code == E_QUESTION_WITHDRAWN;
}

bool DefaultPortInUse(std::int16_t port) {
  return platform::DeviceHeldByOtherProcess(ReadComDevice(port));
}

}  // namespace

std::string_view StepStatusText(EVENT_CODE step) {
  for (const StepText& s : kStepTexts) {
    if (s.step == step) return s.text;
  }
  return {};
}

RadioProcedure::RadioProcedure(MAPLIST& map, EVENT_CODE command, UI_EVENT_MANAGER& events,
                               RadioView& view, PortCheck portInUse)
    : map_(&map),
      command_(command),
      events_(events),
      view_(view),
      portInUse_(portInUse ? std::move(portInUse) : PortCheck(DefaultPortInUse)),
      port_(ReadComPort()) {}

bool RadioProcedure::Event(const UI_EVENT& event) {
  const EVENT_CODE code = event.type;
  if (outcome_ == Outcome::kClosed) return false;
  moved_ = false;
  if (code == S_CURRENT) {
    if ((flags_ & kRunNotActivated) == 0) return false;
    Activate();
    return false;  // the window handles its activation as well
  }
  if (IsStep(code)) {
    Step(code);
  } else if (code == kLinkDone) {
    fatalReports_ = 0;
    Result(event);
  } else if (code == kLinkFatal) {
    FatalReport(event);
  } else if (code == kLinkFailure) {
    Failure(event);
  } else if (askingBand_ && IsBandAnswer(code)) {
    BandAnswer(code);
  } else if (code == kRetryButton) {
    Retry();
  } else if (code == kUtilityExit) {
    PutStep(kStepClose);
  } else if (code == L_CANCEL || code == E_FORM_CLOSE_REQUEST) {
    Close(code);
  } else {
    return false;
  }
  // Nothing put and nothing asked of the radio: the run can go no further.
  if (!moved_ && outcome_ == Outcome::kRunning) outcome_ = Outcome::kStopped;
  return true;
}

void RadioProcedure::Activate() {
  flags_ = static_cast<std::uint16_t>(flags_ & ~kRunNotActivated);
  if (std::string error; !trace_.empty() && !TraceWritable(trace_, error)) {
    Message("WARNING! The trace file " + trace_ + " cannot be written (" + error +
            "); the run goes on without a trace.");
    trace_.clear();
  }
  if (port_ != 0 && portInUse_(port_)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "WARNING! COM%d is already in use, possibly by a mouse. Please choose another "
                  "from the DEFAULTS menu.",
                  port_);
    Message(text);
    port_ = 0;
    PutStep(kStepClose);
  } else {
    PutStep(kStepEstablish);
  }
}

void RadioProcedure::Step(EVENT_CODE step) {
  const bool read = command_ == kCmdRead;
  switch (step) {
    case kStepEstablish:
      if (port_ == 0) {
        Stop("ERROR! No COM Port has been selected");
        return;
      }
      view_.SetButton(kUtilityExit);
      SendLink(step, kLinkOpen, port_);
      break;
    case kStepConfiguration:
      if (flags_ & kRunConfigurationRead) {
        PutStep(kStepBranch);
      } else {
        SendLink(step, kLinkReadConfiguration);
      }
      break;
    case kStepBranch:
      if (read) {
        pass_ = Pass::kRead;
        PutStep(kStepSize);
      } else if (safe_ && !imageRead_) {
        StartRadioImage();
      } else {
        PutStep(kStepProgramming);
      }
      break;
    case kStepSize:
      if (flags_ & kRunSizeKnown) {
        PutStep(kStepList);
      } else {
        SendLink(step, kLinkReadSize);
      }
      break;
    case kStepList:
      if (flags_ & kRunListReceived) {
        flags_ |= kRunReading | kRunFirstPass;
        PutStep(kStepReadItems);
      } else {
        SendLink(step, kLinkReadList);
      }
      break;
    case kStepReadItems:
      ReadItems();
      break;
    case kStepProgramming:
      ProgrammingStep();
      break;
    case kStepWriteItems:
      WriteItems();
      break;
    case kStepExitProgramming:
      if (flags_ & kRunProgrammingLeft) {
        flags_ |= kRunReading | kRunFirstPass;
        pass_ = Pass::kIdentity;
        PutStep(kStepReadItems);
      } else {
        SendLink(step, kLinkExitProgramming);
      }
      break;
    case kStepMapping:
      view_.SetStatus(StepStatusText(step));
      view_.SetPercent(0);
      if (read) {
        map_->ItemsToFields(kCmdRead);
        Finish();
      } else {
        map_->IdentityToFields();
        AfterIdentity();
      }
      break;
    case kStepRadioImage:
      RadioImageStep();
      break;
    case kStepVerify:
      VerifyStep();
      break;
    case kStepClose:
      Close(step);
      break;
    default:
      break;
  }
}

void RadioProcedure::ProgrammingStep() {
  ITEM_LIST& items = map_->GetItemList();
  if (flags_ & kRunInProgramming) {
    // Every pass writes from the first item to the last: a pass that starts
    // again after a fatal report must not take the last item as sent.
    writeCursor_ = 0;
    flags_ = static_cast<std::uint16_t>(flags_ & ~kRunLastItemSent);
    flags_ |= kRunWriting | kRunFirstPass;
    PutStep(kStepWriteItems);
    return;
  }
  map_->FieldsToItems();
  if (!items.HoldsAsPacked()) {
    Stop("ERROR! " + items.CannotHoldText() + ". Nothing was written to the radio.");
    return;
  }
  report_.itemsToWrite = static_cast<int>(items.size());
  report_.radioType = RadioTypeOf(*map_);
  if (items.empty()) {
    Message("WARNING! No Items to Write");
    Finish();
    return;
  }
  report_.writingStarted = true;
  SendLink(kStepProgramming, kLinkEnterProgramming);
}

void RadioProcedure::ReadItems() {
  if (pass_ == Pass::kIdentity && map_->GetItemList().identityCount == 0) {
    flags_ = static_cast<std::uint16_t>(flags_ & ~(kRunFirstPass | kRunReading));
    view_.SetStatus("");
    view_.SetPercent(0);
    AfterIdentity();
    return;
  }
  if (flags_ & kRunFirstPass) StartReadPass();
  if ((flags_ & kRunReading) == 0) return;
  if (counter_ < count_ && static_cast<std::size_t>(counter_) < numbers_.size()) {
    ToLink(kLinkReadItem, numbers_[static_cast<std::size_t>(counter_)]);
    return;
  }
  switch (pass_) {
    case Pass::kAdmit:
    case Pass::kImage:
      PutStep(kStepRadioImage);
      break;
    case Pass::kVerify:
      PutStep(kStepVerify);
      break;
    default:
      PutStep(kStepMapping);
      break;
  }
}

// The first call of a pass: what to read, into which items, with which text.
void RadioProcedure::StartReadPass() {
  std::string_view status = StepStatusText(kStepReadItems);
  switch (pass_) {
    case Pass::kRead:  // the numbers and count come from the item list answer
      map_->GetItemList().ClearItems();
      break;
    case Pass::kAdmit:  // only what tells who the radio is
      image_.ClearItems();
      ReadListed(IdentityItems());
      status = kIdentityStatus;
      break;
    case Pass::kImage:
      image_.ClearItems();
      if (safety_.backup) {
        numbers_ = listed_;
        count_ = static_cast<int>(numbers_.size());
        status = kBackupStatus;
      } else {
        ReadListed(RadioTypeItems());  // only what tells the radio type
        status = kRadioTypeStatus;
      }
      break;
    case Pass::kIdentity:
      count_ = map_->GetItemList().identityCount;
      numbers_.clear();
      for (const auto& entry : map_->Entries()) {
        if (entry->flags & MAP_IDENTITY) numbers_.push_back(entry->itemNumber);
      }
      break;
    case Pass::kVerify:
      readBack_.ClearItems();
      numbers_.clear();
      for (const auto& item : written_) numbers_.push_back(static_cast<std::uint8_t>(item->GetNumber()));
      count_ = static_cast<int>(numbers_.size());
      status = kVerifyStatus;
      break;
  }
  counter_ = 0;
  view_.SetPercent(0);
  flags_ = static_cast<std::uint16_t>(flags_ & ~kRunFirstPass);
  view_.SetStatus(status);
}

// Of the items wanted, those the radio listed, in the order wanted.
void RadioProcedure::ReadListed(const std::vector<std::uint8_t>& wanted) {
  numbers_.clear();
  for (std::uint8_t n : wanted) {
    if (std::find(listed_.begin(), listed_.end(), n) != listed_.end()) numbers_.push_back(n);
  }
  count_ = static_cast<int>(numbers_.size());
}

ITEM_LIST& RadioProcedure::ReadTarget() {
  if (pass_ == Pass::kImage || pass_ == Pass::kAdmit) return image_;
  if (pass_ == Pass::kVerify) return readBack_;
  return map_->GetItemList();
}

void RadioProcedure::WriteItems() {
  ITEM_LIST& items = map_->GetItemList();
  if (flags_ & kRunFirstPass) {
    view_.SetStatus(StepStatusText(kStepWriteItems));
    counter_ = 0;
    count_ = static_cast<int>(items.size());
    view_.SetPercent(0);
    flags_ = static_cast<std::uint16_t>(flags_ & ~kRunFirstPass);
  }
  if ((flags_ & kRunWriting) == 0) return;
  if ((flags_ & kRunLastItemSent) || writeCursor_ >= items.size()) {
    PutStep(kStepExitProgramming);
    return;
  }
  RADIO_ITEM* item = (items.begin() + static_cast<std::ptrdiff_t>(writeCursor_))->get();
  ToLink(kLinkWriteItem, 0, item);
  if (writeCursor_ + 1 == items.size()) flags_ |= kRunLastItemSent;
}

void RadioProcedure::ItemWritten() {
  const ITEM_LIST& items = map_->GetItemList();
  if (writeCursor_ < items.size()) {
    const RADIO_ITEM& item = **(items.begin() + static_cast<std::ptrdiff_t>(writeCursor_));
    written_.StoreItem(item.GetNumber(), item.Bytes());
  }
  ++writeCursor_;
  ++counter_;
  report_.itemsWritten = std::max(report_.itemsWritten, counter_);
  Progress();
  PutStep(kStepWriteItems);
}

void RadioProcedure::Result(const UI_EVENT& event) {
  switch (event.value) {
    case kKindAttention:  // link established
      // A link opened afresh mid-run (its port had gone) may lead to another
      // radio, or to this one out of programming mode: its configuration is
      // checked again, and writing starts again with "b".
      flags_ = static_cast<std::uint16_t>(flags_ & ~kRunConfigurationRead);
      if ((flags_ & kRunProgrammingLeft) == 0) {
        flags_ = static_cast<std::uint16_t>(flags_ & ~(kRunInProgramming | kRunWriting));
      }
      PutStep(kStepConfiguration);
      break;
    case kKindReadConfiguration:
      Configuration(event);
      break;
    case kKindDatabaseSize:
      DatabaseSize(event);
      break;
    case kKindItemList:
      ItemList(event);
      break;
    case kKindReadItem:
      ItemRead(event);
      break;
    case kKindEnterProgramming:
      flags_ |= kRunInProgramming;
      PutStep(kStepProgramming);
      break;
    case kKindWriteItem:
      ItemWritten();
      break;
    case kKindExitProgramming:
      flags_ |= kRunProgrammingLeft;
      PutStep(kStepExitProgramming);
      break;
    case kKindReturn:
      if (flags_ & kRunRetryMode) {
        flags_ = static_cast<std::uint16_t>(flags_ & ~kRunRetryMode);
        PutStep(kStepConfiguration);
      } else if ((flags_ & kRunConfigurationRead) && (flags_ & kRunResumed) == 0) {
        flags_ |= kRunResumed;
        PutStep(kStepBranch);
      }
      break;
    default:
      break;
  }
}

void RadioProcedure::Configuration(const UI_EVENT& event) {
  const auto* reply = static_cast<const LINK_MESSAGE*>(event.data);
  if (reply == nullptr) return;
  const RadioConfiguration config = DecodeConfiguration(*reply);
  for (std::size_t i = 0; i < config.valueTexts.size(); ++i) {
    view_.SetValueText(static_cast<int>(i), config.valueTexts[i]);
  }
  radioType_ = config.radioType;
  databaseVersion_ = config.databaseVersion;
  if (CheckProduct(radioType_, databaseVersion_)) {
    flags_ |= kRunConfigurationRead;
    PutStep(kStepConfiguration);
  } else {
    Stop("ERROR! The Radio Type and Database version are incorrect for this Product.");
  }
}

void RadioProcedure::DatabaseSize(const UI_EVENT& event) {
  const auto* reply = static_cast<const LINK_MESSAGE*>(event.data);
  if (reply == nullptr) return;
  // The size is a 0-terminated text.
  const auto* chars = reinterpret_cast<const char*>(reply->data.data());
  const std::string text(chars, strnlen(chars, static_cast<std::size_t>(reply->length)));
  if (text.size() > kLongestSizeText) {
    // A radio that never answers sensibly must not keep the run asking for ever.
    if (++unusualSizes_ > kLinkMaxRetriesOfSize) {
      Stop(ErrorText(kErrorParse));
      return;
    }
    Message("WARNING! Unusual Database Size, bigger then 4 digits. Requesting Size again.");
    PutStep(kStepSize);
    return;
  }
  unsigned long size = 0;
  for (char c : text) {
    const int v = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                         : -1;
    if (v < 0) break;
    size = size * 16 + static_cast<unsigned long>(v);
  }
  if (size > kLargestItem) {
    Stop("SYSTEM_ERROR! The size of the largest item is greater than the size of this "
         "program's buffer. Please report this error.");
    return;
  }
  flags_ |= kRunSizeKnown;
  PutStep(kStepSize);
}

void RadioProcedure::ItemList(const UI_EVENT& event) {
  const auto* reply = static_cast<const LINK_MESSAGE*>(event.data);
  if (reply != nullptr && reply->length > 0) {
    const auto bytes = reply->Bytes();
    numbers_.assign(bytes.begin(), bytes.end());
    listed_ = numbers_;
    count_ = reply->length;
    flags_ |= kRunListReceived;
    PutStep(kStepList);
  } else {
    Message("WARNING! No items in Radio Database");
    PutStep(pass_ == Pass::kImage || pass_ == Pass::kAdmit ? kStepRadioImage : kStepMapping);
  }
}

void RadioProcedure::ItemRead(const UI_EVENT& event) {
  const auto* reply = static_cast<const LINK_MESSAGE*>(event.data);
  if (reply != nullptr && reply->length > 0) {
    ReadTarget().StoreItem(static_cast<std::uint16_t>(reply->parameter & 0xFF), reply->Bytes());
  }
  ++counter_;
  Progress();
  PutStep(kStepReadItems);
}

void RadioProcedure::Failure(const UI_EVENT& event) {
  view_.SetStatus("");
  view_.SetPercent(0);
  Message(event.text);
  lastMessage_ = event.text;
  TellIfPartlyProgrammed();  // the technician must know before choosing Retry or Cancel
  view_.SetButton(kRetryButton);
  flags_ |= kRunRetryMode;
  view_.SetStatus(StepStatusText(kLinkFailure));
  outcome_ = Outcome::kFailed;
  moved_ = true;  // waits for the user: Retry or close
}

void RadioProcedure::TellIfPartlyProgrammed() {
  // Once for each state of the writing: a failure that said it is not
  // repeated by the close that follows.
  if (!report_.PartlyProgrammed() || partlyToldAt_ == report_.itemsWritten) return;
  partlyToldAt_ = report_.itemsWritten;
  Message(PartlyProgrammedText(report_));
}

// A fatal report is shown and the link announced again, as often as the link
// retries a command. A radio that reports it to everything, the announcing
// return included, would be announced to for ever: one more report ends the
// run as a link failure, which a batch run closes (leaving programming mode)
// and the window offers to retry.
void RadioProcedure::FatalReport(const UI_EVENT& event) {
  if (++fatalReports_ > kLinkMaxRetries) {
    fatalReports_ = 0;
    Failure(event);
    return;
  }
  Message(event.text);
  PutStep(kStepEstablish);
}

void RadioProcedure::Retry() {
  view_.SetButton(kUtilityExit);
  view_.SetStatus("");
  outcome_ = Outcome::kRunning;
  ToLink(kLinkRetry, 0);
}

void RadioProcedure::Close(EVENT_CODE request) {
  TellIfPartlyProgrammed();
  numbers_.clear();
  map_->GetItemList().ClearItems();
  view_.SetStatus(StepStatusText(request == kStepClose ? kStepClose : 0));
  // Closing the link takes the radio out of programming mode when the run
  // ends inside it (IO_MSG sends "e" before the port closes).
  ToLink(kLinkClose, port_);
  events_.Put(UI_EVENT(S_CLOSE));
  outcome_ = Outcome::kClosed;
}

void RadioProcedure::PutStep(EVENT_CODE step) {
  events_.Put(UI_EVENT(step));
  moved_ = true;
}

void RadioProcedure::SendLink(EVENT_CODE step, EVENT_CODE command, std::int32_t value,
                              void* data) {
  view_.SetStatus(StepStatusText(step));
  ToLink(command, value, data);
}

void RadioProcedure::ToLink(EVENT_CODE command, std::int32_t value, void* data) {
  UI_EVENT e = UI_EVENT::Raw(E_LINK, command);
  e.value = value;
  e.data = data;
  if (command == kLinkOpen) e.text = trace_;  // the link traces the run it opens for
  events_.Put(e);
  moved_ = true;
}

void RadioProcedure::Message(std::string_view text) { view_.ShowMessage(text); }

void RadioProcedure::Progress() {
  view_.SetPercent(count_ > 0 ? counter_ * 100 / count_ : 100);
}

void RadioProcedure::Finish() {
  view_.SetStatus(safe_ && report_.writingStarted ? FinishedStatus(report_) : "");
  view_.SetButton(kStepClose);
  outcome_ = Outcome::kFinished;
  moved_ = true;
}

void RadioProcedure::Stop(std::string_view text) {
  Message(text);
  lastMessage_ = text;
  outcome_ = Outcome::kStopped;
}

}  // namespace qpt
