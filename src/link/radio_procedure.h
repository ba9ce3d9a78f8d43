// The radio read and program procedure: a chain of step events that drives
// IO_MSG, separate from any drawing. The RADIO_WINDOW and the batch commands
// run this same state machine; what it shows goes through RadioView.
//
// Read: establish the link, read and check the configuration, the database
// size, the item list, every listed item, then ItemsToFields. Program: the
// same start, then FieldsToItems, enter programming mode, write every item
// record by record, leave programming mode, read the identity items back and
// IdentityToFields. A program run made safe (UseSafety) reads the radio
// first, as a read does but into items of its own, saves them as a backup
// and checks the radio's band against the configuration's before it asks
// for programming mode; and after the identity it reads back every item
// written and compares it with what was sent. With an admission
// (ProgramSafety::admit) it first reads only the radio's identity items, and
// the radio is programmed from the map list the admission gives, or left
// alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_events.h"
#include "link/program_report.h"
#include "radiodb/item_list.h"
#include "toolkit/event.h"

namespace qpt {

class MAPLIST;
class UI_EVENT_MANAGER;
struct RadioImage;

// What the procedure shows: the window's children, or a terminal.
class RadioView {
 public:
  virtual ~RadioView() = default;
  virtual void SetStatus(std::string_view text) = 0;
  // kUtilityExit "&Cancel", kRetryButton "&Retry", kStepClose "&Done".
  virtual void SetButton(EVENT_CODE code) = 0;
  virtual void SetPercent(int percent) = 0;
  virtual void SetValueText(int index, std::string_view text) = 0;
  // Shows the text and returns when the user has seen it.
  virtual void ShowMessage(std::string_view text) = 0;
  // Puts a yes/no question; the answer comes later as the event yes or no
  // (or the question's withdrawal). False when there is no one to ask.
  virtual bool Ask(std::string_view /*question*/, EVENT_CODE /*yes*/, EVENT_CODE /*no*/) {
    return false;
  }
};

// Progress flags.
inline constexpr std::uint16_t kRunNotActivated = 0x8000;
inline constexpr std::uint16_t kRunConfigurationRead = 0x0004;
inline constexpr std::uint16_t kRunSizeKnown = 0x0200;
inline constexpr std::uint16_t kRunListReceived = 0x0400;
inline constexpr std::uint16_t kRunInProgramming = 0x0020;
inline constexpr std::uint16_t kRunWriting = 0x0010;
inline constexpr std::uint16_t kRunLastItemSent = 0x0100;
inline constexpr std::uint16_t kRunProgrammingLeft = 0x0040;
inline constexpr std::uint16_t kRunReading = 0x0008;
inline constexpr std::uint16_t kRunFirstPass = 0x0080;
inline constexpr std::uint16_t kRunRetryMode = 0x4000;
inline constexpr std::uint16_t kRunResumed = 0x1000;

class RadioProcedure {
 public:
  enum class Outcome {
    kRunning,
    kFinished,  // all done: the button says "&Done"
    kStopped,   // a message was shown and the run goes no further
    kFailed,    // a link failure: the button says "&Retry"
    kClosed,    // the port is closed and the window asked to close
    kMismatch,  // programmed, but items read back otherwise than written
  };

  // Whether another process holds the port's device.
  using PortCheck = std::function<bool(std::int16_t port)>;

  // command: kCmdRead or kCmdProgram. The port comes from COMPORT.
  RadioProcedure(MAPLIST& map, EVENT_CODE command, UI_EVENT_MANAGER& events, RadioView& view,
                 PortCheck portInUse = {});

  // Takes the events of the run (activation, steps, link results, buttons,
  // close requests); false for any other event.
  bool Event(const UI_EVENT& event);

  // A run on a device named outright (a batch command's --port) does not
  // depend on COMPORT: it uses this port number before the run starts.
  void UsePort(std::int16_t port) { port_ = port; }
  // Every character of the run is traced to this file (appended); empty for
  // no trace. A file that cannot be written is reported and the run goes on
  // untraced.
  void UseTrace(std::string path) { trace_ = std::move(path); }
  // Makes a program run safe (before the run starts).
  void UseSafety(ProgramSafety safety);

  EVENT_CODE Command() const { return command_; }
  std::int16_t Port() const { return port_; }
  std::uint16_t Flags() const { return flags_; }
  Outcome GetOutcome() const { return outcome_; }
  // The text of the last failure or stop, for a batch command's report.
  const std::string& LastMessage() const { return lastMessage_; }
  // What a program run did so far.
  const ProgramReport& Report() const { return report_; }
  // The items the radio acknowledged, as they were sent, in the order sent.
  const ITEM_LIST& Written() const { return written_; }

 private:
  void Activate();
  void Step(EVENT_CODE step);
  void Result(const UI_EVENT& event);
  void Configuration(const UI_EVENT& event);
  void DatabaseSize(const UI_EVENT& event);
  void ItemList(const UI_EVENT& event);
  void ItemRead(const UI_EVENT& event);
  void ReadItems();
  void StartReadPass();
  void ReadListed(const std::vector<std::uint8_t>& wanted);
  ITEM_LIST& ReadTarget();
  void WriteItems();
  void ItemWritten();
  // The safe run's steps (radio_procedure_safety.cpp).
  void StartRadioImage();
  void RadioImageStep();
  void Admit(const RadioImage& image);
  void BandCheck(const RadioImage& image);
  void BandAnswer(EVENT_CODE answer);
  void AfterIdentity();
  void VerifyStep();
  void ProgrammingStep();
  void Failure(const UI_EVENT& event);
  void TellIfPartlyProgrammed();
  void FatalReport(const UI_EVENT& event);
  void Retry();
  void Close(EVENT_CODE request);

  void PutStep(EVENT_CODE step);
  // Shows the step's status text and sends a command to IO_MSG.
  void SendLink(EVENT_CODE step, EVENT_CODE command, std::int32_t value = 0,
                void* data = nullptr);
  void ToLink(EVENT_CODE command, std::int32_t value = 0, void* data = nullptr);
  void Message(std::string_view text);
  void Progress();
  void Finish();
  void Stop(std::string_view text);

  MAPLIST* map_;  // the one admitted (ProgramSafety::admit) once a radio is
  EVENT_CODE command_;
  UI_EVENT_MANAGER& events_;
  RadioView& view_;
  PortCheck portInUse_;
  std::int16_t port_ = 1;
  std::uint16_t flags_ = kRunNotActivated;
  // What the items being read are for: a read, the radio's own items before
  // a safe program run, the identity after it, the read-back of the writes.
  enum class Pass { kRead, kAdmit, kImage, kIdentity, kVerify };
  Pass pass_ = Pass::kRead;
  std::vector<std::uint8_t> numbers_;  // items to read
  std::vector<std::uint8_t> listed_;   // the radio's item list, as it answered
  int count_ = 0;
  int counter_ = 0;
  std::size_t writeCursor_ = 0;
  int unusualSizes_ = 0;
  int fatalReports_ = 0;  // fatal reports since the last answer taken
  std::string radioType_;
  std::string databaseVersion_;
  std::string trace_;
  bool safe_ = false;
  ProgramSafety safety_;
  bool imageRead_ = false;
  bool askingBand_ = false;
  ITEM_LIST image_;     // the radio's items before the writing
  ITEM_LIST written_;   // the items the radio acknowledged, as sent
  ITEM_LIST readBack_;  // the same items as read back
  ProgramReport report_;
  int partlyToldAt_ = -1;  // items written when "partly programmed" was last said
  Outcome outcome_ = Outcome::kRunning;
  std::string lastMessage_;
  bool moved_ = false;  // the event handled put a step or a link command
};

// The status text of a step ("" for a step without one).
std::string_view StepStatusText(EVENT_CODE step);

}  // namespace qpt
