#include "cli/fleet_run.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/fleet_register.h"
#include "cli/fleet_table.h"
#include "codec/error_table.h"
#include "codec/link_message.h"
#include "datafile/configuration_scope.h"
#include "fields/headless_screen.h"
#include "forms/form_codes.h"
#include "link/io_msg.h"
#include "link/radio_procedure.h"
#include "link/terminal_view.h"
#include "platform/append_line.h"
#include "radiodb/data_commands.h"
#include "radiodb/map_list.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/event_manager.h"
#include "toolkit/termination_device.h"

namespace qpt::cli {
namespace {

// A technician takes a moment to unplug a radio and plug in the next; a
// port whose device has gone is looked at again after a while.
constexpr std::int64_t kNextRadioPauseMs = 1000;
constexpr std::int64_t kMissingPortPauseMs = 2000;

std::int64_t NowMs() { return SystemClock().NowMs(); }

// SHA-256 of the items as written, in the order written: each item's number
// and length (two bytes each, high byte first), then its bytes.
std::string DataDigest(const ITEM_LIST& items) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  for (const auto& item : items) {
    const auto number = item->GetNumber();
    const auto length = static_cast<std::uint16_t>(item->GetLength());
    const unsigned char head[4] = {
        static_cast<unsigned char>(number >> 8), static_cast<unsigned char>(number & 0xFF),
        static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length & 0xFF)};
    crypto_hash_sha256_update(&state, head, sizeof head);
    crypto_hash_sha256_update(&state, item->Bytes().data(), item->Bytes().size());
  }
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  char hex[2 * crypto_hash_sha256_BYTES + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

std::string EsnText(const RadioImage& image) {
  return image.esnKnown ? std::to_string(image.esn) : std::string();
}

// What a port shows, each line tagged with the port. Nothing while it only
// waits for a radio to answer (a wake-up that times out every few seconds
// is no news); what a radio that answered says is held until the run knows
// whether the radio is news: a radio already seen on the port, still
// plugged in, is looked at again and again without a word.
class PortView : public RadioView {
 public:
  enum class Mode { kQuiet, kHeld, kSpeaking };
  explicit PortView(const std::string& label) : out_(label, true) {}

  void Hold() { mode_ = Mode::kHeld; }
  // What was held is said, and what comes from now on.
  void Speak() {
    mode_ = Mode::kSpeaking;
    for (const auto& said : held_) said(out_);
    held_.clear();
  }
  // What was held is dropped, and what comes from now on.
  void Quiet() {
    mode_ = Mode::kQuiet;
    held_.clear();
  }

  void SetStatus(std::string_view text) override {
    Say([t = std::string(text)](TerminalView& v) { v.SetStatus(t); });
  }
  void SetButton(EVENT_CODE) override {}
  void SetPercent(int percent) override {
    Say([percent](TerminalView& v) { v.SetPercent(percent); });
  }
  void SetValueText(int index, std::string_view text) override {
    Say([index, t = std::string(text)](TerminalView& v) { v.SetValueText(index, t); });
  }
  void ShowMessage(std::string_view text) override {
    Say([t = std::string(text)](TerminalView& v) { v.ShowMessage(t); });
  }
  void Line(const std::string& text) { out_.ShowMessage(text); }

 private:
  void Say(std::function<void(TerminalView&)> said) {
    if (mode_ == Mode::kSpeaking) said(out_);
    if (mode_ == Mode::kHeld) held_.push_back(std::move(said));
  }

  TerminalView out_;
  Mode mode_ = Mode::kQuiet;
  std::vector<std::function<void(TerminalView&)>> held_;
};

enum class RowState { kPending, kTaken, kDone };

// Why an admission left a radio alone.
enum class LeftAlone { kNo, kSeen, kProgrammedBefore, kNoRowLeft };

class FleetRun;

class FleetPort {
 public:
  FleetPort(FleetRun& run, std::string device, UI_DISPLAY* display);
  FleetPort(const FleetPort&) = delete;
  FleetPort& operator=(const FleetPort&) = delete;

  const std::string& Device() const { return device_; }
  UI_EVENT_MANAGER& Events() { return events_; }
  bool Finished() const { return state_ == State::kFinished; }
  // One piece of work: a start that is due, or one event of the run. False
  // when there was none.
  bool Step();
  // Milliseconds until a waiting port starts again (-1: not waiting).
  int WaitMs() const;
  // The run is over: a waiting port stops, a running one closes its run.
  void Stop();

 private:
  enum class State { kWaiting, kRunning, kFinished };
  void Begin();
  RadioAdmission Admit(const RadioImage& image);
  void Handle(const UI_EVENT& event);
  void Ended();
  void NoRadio();
  void Taken();
  std::string FailureText(const ProgramReport& report);
  void WaitForNext(std::int64_t pauseMs);

  FleetRun& run_;
  std::string device_;
  UI_EVENT_MANAGER events_;
  IO_MSG* io_ = nullptr;
  MAPLIST none_;  // the map of a run before a row is given to its radio
  std::unique_ptr<PortView> view_;
  std::unique_ptr<RadioProcedure> procedure_;
  State state_ = State::kWaiting;
  std::int64_t startAtMs_ = 0;
  std::int16_t format_ = 0;  // the database layout flag of the run on this port
  FleetRow* row_ = nullptr;  // given to the radio on the port
  bool answered_ = false;    // a radio answered the wake-up in this run
  bool closing_ = false;
  bool stopping_ = false;
  bool portTroubleSaid_ = false;
  bool noRowSaid_ = false;
  LeftAlone leftAlone_ = LeftAlone::kNo;
  RadioImage image_;         // of the radio on the port, once read
  std::string finishedEsn_;  // the radio this port last finished with
  std::string lastFailure_;  // what the last radio that told no ESN failed with
  RadioProcedure::Outcome outcome_ = RadioProcedure::Outcome::kRunning;
  std::string outcomeMessage_;
};

class FleetRun {
 public:
  FleetRun(FleetTable& table, const FleetOptions& options);
  int Run();

  const FleetOptions& Options() const { return options_; }
  bool Over() const { return over_; }
  // A row not yet done nor taken, now taken; null when there is none.
  FleetRow* TakeRow();
  // The radio given the row is done with: the row is done, or free again.
  void Release(const FleetRow& row, bool done);
  // The register's line of an earlier radio of this ESN programmed from
  // this table, or null.
  const RegisterLine* ProgrammedBefore(const std::string& esn) const;
  // A radio taken: its line goes to every register, and its status counts.
  void Record(RegisterLine line, int status);

 private:
  void MarkDoneRows();
  void End(bool interrupted);
  void Summary() const;

  FleetTable& table_;
  FleetOptions options_;
  std::string tableName_;
  std::vector<RegisterLine> lines_;  // the registers', then this run's
  std::vector<RowState> rows_;
  std::unique_ptr<UI_DISPLAY> display_;
  UI_EVENT_MANAGER control_;
  std::vector<std::unique_ptr<FleetPort>> ports_;
  bool over_ = false;
  bool interrupted_ = false;
  int status_ = kExitDone;
  bool registerFailed_ = false;
  int radios_ = 0;
  int programmed_ = 0;

  friend class FleetPort;
};

// --- a port ------------------------------------------------------------------

FleetPort::FleetPort(FleetRun& run, std::string device, UI_DISPLAY* display)
    : run_(run), device_(std::move(device)), events_(display) {
  const std::string path = device_;
  io_ = static_cast<IO_MSG*>(
      events_.Add(std::make_unique<IO_MSG>([path](std::int16_t) { return path; })));
}

int FleetPort::WaitMs() const {
  if (state_ != State::kWaiting) return -1;
  return static_cast<int>(std::clamp<std::int64_t>(startAtMs_ - NowMs(), 0, 60'000));
}

bool FleetPort::Step() {
  if (state_ == State::kWaiting) {
    if (NowMs() < startAtMs_) return false;
    Begin();
    return true;
  }
  if (state_ != State::kRunning) return false;
  UI_EVENT e;
  if (events_.Get(e, Q_NO_BLOCK) != 0) return false;
  Handle(e);
  return true;
}

void FleetPort::Stop() {
  stopping_ = true;
  if (state_ == State::kWaiting) state_ = State::kFinished;
  if (state_ == State::kRunning && !closing_) {
    // Closing the run takes the radio out of programming mode and closes
    // the port.
    closing_ = true;
    events_.Put(UI_EVENT(E_FORM_CLOSE_REQUEST));
  }
}

// A fresh safe program run, which waits for a radio to answer.
void FleetPort::Begin() {
  state_ = State::kRunning;
  answered_ = closing_ = false;
  leftAlone_ = LeftAlone::kNo;
  row_ = nullptr;
  image_ = RadioImage{};
  outcome_ = RadioProcedure::Outcome::kRunning;
  outcomeMessage_.clear();
  procedure_.reset();
  view_ = std::make_unique<PortView>(device_);
  // The device was checked at the start; no other process holds it.
  procedure_ = std::make_unique<RadioProcedure>(none_, kCmdProgram, events_, *view_,
                                                [](std::int16_t) { return false; });
  procedure_->UsePort(1);
  ProgramSafety safety;
  safety.admit = [this](const RadioImage& image) { return Admit(image); };
  procedure_->UseSafety(std::move(safety));
  events_.Put(UI_EVENT(S_CURRENT));
}

RadioAdmission FleetPort::Admit(const RadioImage& image) {
  image_ = image;
  const std::string esn = EsnText(image);
  if (!esn.empty() && esn == finishedEsn_) {
    // Still the radio this port finished with: not yet unplugged.
    leftAlone_ = LeftAlone::kSeen;
    view_->Quiet();
    return {nullptr, "This radio is still the one the port finished with."};
  }
  view_->Speak();
  if (const RegisterLine* before = esn.empty() || run_.Options().again ? nullptr
                                                                       : run_.ProgrammedBefore(esn)) {
    leftAlone_ = LeftAlone::kProgrammedBefore;
    return {nullptr, "The radio of ESN " + esn + " was programmed from this table already (row " +
                         before->row + ", on " + before->port + " at " + before->time +
                         "); it is left alone (--again programs it once more)."};
  }
  FleetRow* row = run_.TakeRow();
  if (row == nullptr) {
    leftAlone_ = LeftAlone::kNoRowLeft;
    if (noRowSaid_) view_->Quiet();
    noRowSaid_ = true;
    return {nullptr, "No row of the table is left for this radio now: every row is done or "
                     "being programmed on another port."};
  }
  noRowSaid_ = false;
  row_ = row;
  view_->ShowMessage("The radio of ESN " + (esn.empty() ? std::string("unknown") : esn) +
                     " is programmed with row " + std::to_string(row->number) + " (" +
                     row->identity.Values() + ").");
  return {&row->data->Map(), ""};
}

void FleetPort::Handle(const UI_EVENT& event) {
  if (event.type == S_CLOSE) {
    Ended();
    return;
  }
  if (event.type == kLinkDone && event.value == kKindAttention && !answered_) {
    answered_ = true;
    view_->Hold();
  }
  {
    // The run on this port works on its row's configuration (none before
    // its radio has one) with its own database layout flag.
    ConfigurationTurn turn(row_ != nullptr ? row_->data.get() : nullptr, format_);
    procedure_->Event(event);
  }
  if (closing_ || events_.Count() != 0) return;
  // The run has come to rest: a batch run has no one to press Retry.
  switch (procedure_->GetOutcome()) {
    case RadioProcedure::Outcome::kFinished:
    case RadioProcedure::Outcome::kFailed:
    case RadioProcedure::Outcome::kStopped:
    case RadioProcedure::Outcome::kMismatch:
      outcome_ = procedure_->GetOutcome();
      outcomeMessage_ = procedure_->LastMessage();
      closing_ = true;
      events_.Put(UI_EVENT(kStepClose));
      break;
    default:
      break;
  }
}

void FleetPort::WaitForNext(std::int64_t pauseMs) {
  if (stopping_ || run_.Over()) {
    state_ = State::kFinished;
    return;
  }
  state_ = State::kWaiting;
  startAtMs_ = NowMs() + pauseMs;
}

// The run on the port is closed (its link too).
void FleetPort::Ended() {
  if (!answered_) {
    NoRadio();
    return;
  }
  portTroubleSaid_ = false;
  switch (leftAlone_) {
    case LeftAlone::kSeen:
    case LeftAlone::kNoRowLeft:
      // Looked at again after a while: unplugged by then, or a row free.
      WaitForNext(kNextRadioPauseMs);
      return;
    default:
      break;
  }
  Taken();
}

// Nothing answered the wake-up (no radio yet), or the port would not open.
void FleetPort::NoRadio() {
  const bool timedOut = outcomeMessage_.empty() || outcomeMessage_ == ErrorText(kErrorTimeout);
  if (!timedOut && !portTroubleSaid_ && !stopping_) {
    view_->Line(outcomeMessage_ + " Waiting for the port.");
    portTroubleSaid_ = true;
  }
  WaitForNext(timedOut ? 0 : kMissingPortPauseMs);
}

std::string FleetPort::FailureText(const ProgramReport& report) {
  std::string text = outcomeMessage_;
  if (outcome_ == RadioProcedure::Outcome::kRunning) text = "interrupted; the port was closed.";
  if (!report.differences.empty()) {
    ConfigurationTurn turn(row_ != nullptr ? row_->data.get() : nullptr, format_);
    text = DifferencesText(report, row_ != nullptr ? row_->data->Map() : none_);
  }
  if (report.PartlyProgrammed()) text += (text.empty() ? "" : " ") + PartlyProgrammedText(report);
  return text;
}

// A radio answered and was refused, programmed or failed: its line.
void FleetPort::Taken() {
  const ProgramReport& report = procedure_->Report();
  const bool done = outcome_ == RadioProcedure::Outcome::kFinished && report.Verified();
  RegisterLine line;
  line.time = RegisterTime();
  line.port = device_;
  line.radioType = !report.radioType.empty() ? report.radioType : image_.radioType;
  line.esn = !report.esn.empty() ? report.esn : EsnText(image_);
  line.chassisSerial = image_.chassisSerial;
  line.table = RegisterTableName(run_.table_.Path());
  if (row_ != nullptr) {
    line.row = std::to_string(row_->number);
    line.identity = row_->identity.Values();
  }
  if (!procedure_->Written().empty()) line.dataSha256 = DataDigest(procedure_->Written());
  line.backup = report.backupFile;
  const bool refused = report.bandRefused || leftAlone_ == LeftAlone::kProgrammedBefore;
  line.result = done ? kResultProgrammed : refused ? kResultRefused : kResultFailed;
  if (!done) line.message = FailureText(report);
  int status = leftAlone_ == LeftAlone::kProgrammedBefore ? kExitDone
                                                           : ProgramExitStatus(report, done);
  if (outcome_ == RadioProcedure::Outcome::kRunning && status == kExitDone) status = kExitLink;

  // A radio that told no ESN and fails as the last one did is the same
  // radio, still plugged in: it is said once.
  const bool repeated = line.esn.empty() && !done && line.message == lastFailure_;
  lastFailure_ = line.esn.empty() && !done ? line.message : "";
  if (!repeated) {
    std::cout << device_ << ": " << (row_ != nullptr ? "row " + line.row + ": " : "")
              << (done || row_ != nullptr ? SummaryLine(report) : line.result + ": " + line.message)
              << std::endl;
    run_.Record(line, status);
  }
  if (row_ != nullptr) run_.Release(*row_, done);
  if (!line.esn.empty()) finishedEsn_ = line.esn;
  if (run_.Options().once) {
    state_ = State::kFinished;
    return;
  }
  if (!run_.Over() && !stopping_ && !repeated) view_->Line("connect the next radio to " + device_);
  WaitForNext(kNextRadioPauseMs);
}

// --- the run -------------------------------------------------------------------

FleetRun::FleetRun(FleetTable& table, const FleetOptions& options)
    : table_(table),
      options_(options),
      tableName_(RegisterTableName(table.Path())),
      rows_(table.Rows().size(), RowState::kPending),
      display_(UI_HEADLESS_DISPLAY::Text()),
      control_(display_.get()) {
  // SIGINT, SIGTERM and SIGHUP end the run in order: every port's radio is
  // taken out of programming mode and every port closed.
  control_.Add(std::make_unique<TERMINATION_DEVICE>(
      TERMINATION_DEVICE::Ending{E_FORM_CLOSE_REQUEST, false}));
  for (const std::string& device : options_.ports) {
    ports_.push_back(std::make_unique<FleetPort>(*this, device, display_.get()));
  }
}

FleetRow* FleetRun::TakeRow() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i] != RowState::kPending) continue;
    rows_[i] = RowState::kTaken;
    return &table_.Rows()[i];
  }
  return nullptr;
}

void FleetRun::Release(const FleetRow& row, bool done) {
  const auto i = static_cast<std::size_t>(row.number - 1);
  rows_[i] = done ? RowState::kDone : RowState::kPending;
  if (std::all_of(rows_.begin(), rows_.end(), [](RowState s) { return s == RowState::kDone; })) {
    End(false);
  }
}

const RegisterLine* FleetRun::ProgrammedBefore(const std::string& esn) const {
  const RegisterLine* found = nullptr;
  for (const RegisterLine& line : lines_) {
    if (line.table == tableName_ && line.esn == esn && line.result == kResultProgrammed) {
      found = &line;
    }
  }
  return found;
}

void FleetRun::Record(RegisterLine line, int status) {
  ++radios_;
  if (line.result == kResultProgrammed) ++programmed_;
  status_ = std::max(status_, status);
  const std::string text = RegisterText(line);
  for (const std::string& path : options_.registers) {
    std::string error;
    if (!platform::AppendLine(path, RegisterHeader(), text, error)) {
      std::fprintf(stderr, "qpt fleet: the register %s could not be written (%s); its line: %s",
                   path.c_str(), error.c_str(), text.c_str());
      registerFailed_ = true;
    }
  }
  lines_.push_back(std::move(line));
}

void FleetRun::MarkDoneRows() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const FleetRow& row = table_.Rows()[i];
    const RowRecord record = RecordOf(lines_, tableName_, IdentityValues(row.identity.Values()));
    if (record.done == nullptr) continue;
    rows_[i] = RowState::kDone;
    std::fprintf(stderr, "qpt fleet: %s is done already: ESN %s, on %s at %s\n",
                 table_.RowName(row).c_str(), record.done->esn.c_str(), record.done->port.c_str(),
                 record.done->time.c_str());
  }
}

void FleetRun::End(bool interrupted) {
  if (interrupted) interrupted_ = true;
  if (over_) return;
  over_ = true;
  for (auto& port : ports_) port->Stop();
}

void FleetRun::Summary() const {
  const auto done = std::count(rows_.begin(), rows_.end(), RowState::kDone);
  std::string pending;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i] == RowState::kDone) continue;
    pending += (pending.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  std::fprintf(stderr, "qpt fleet: %lld of %s of %s done; %s taken, %d programmed and verified%s%s\n",
               static_cast<long long>(done), Counted(rows_.size(), "row").c_str(),
               table_.Path().c_str(), Counted(static_cast<std::size_t>(radios_), "radio").c_str(),
               programmed_, pending.empty() ? "" : "; rows not done: ", pending.c_str());
  if (interrupted_) std::fprintf(stderr, "qpt fleet: interrupted; every port was closed\n");
}

int FleetRun::Run() {
  if (sodium_init() < 0) {
    std::fprintf(stderr, "qpt fleet: libsodium cannot be used\n");
    return kExitFile;
  }
  HeadlessScreen screen;  // what the item conversions say goes to standard error
  screen.SetEcho(true);
  SetScreen(&screen);
  std::vector<std::string> warnings;
  for (const std::string& path : options_.registers) {
    for (RegisterLine& line : ReadRegister(path, warnings)) lines_.push_back(std::move(line));
  }
  for (const std::string& w : warnings) std::fprintf(stderr, "qpt fleet: WARNING! %s\n", w.c_str());
  MarkDoneRows();
  if (std::all_of(rows_.begin(), rows_.end(), [](RowState s) { return s == RowState::kDone; })) {
    std::fprintf(stderr, "qpt fleet: every row of %s is done already\n", table_.Path().c_str());
    SetScreen(nullptr);
    return kExitDone;
  }
  for (const auto& port : ports_) {
    std::fprintf(stderr, "%s: waiting for a radio\n", port->Device().c_str());
  }
  std::vector<UI_EVENT_MANAGER*> managers{&control_};
  for (const auto& port : ports_) managers.push_back(&port->Events());
  for (;;) {
    bool worked = false;
    UI_EVENT e;
    if (control_.Get(e, Q_NO_BLOCK) == 0) {
      worked = true;
      if (e.type == E_FORM_CLOSE_REQUEST) End(true);
    }
    // Each port in turn, one piece of work each: none waits for another.
    for (const auto& port : ports_) worked = port->Step() || worked;
    if (std::all_of(ports_.begin(), ports_.end(), [](const auto& p) { return p->Finished(); })) break;
    if (worked) continue;
    int wait = UI_EVENT_MANAGER::kIdleWaitMs;
    for (const auto& port : ports_) {
      if (const int ms = port->WaitMs(); ms >= 0) wait = std::min(wait, ms);
    }
    WaitForDevices(managers, wait);
  }
  SetScreen(nullptr);
  Summary();
  if (interrupted_) status_ = std::max(status_, int{kExitLink});
  if (registerFailed_) status_ = std::max(status_, int{kExitFile});
  return status_;
}

}  // namespace

int ProgramFleet(FleetTable& table, const FleetOptions& options) {
  FleetRun run(table, options);
  return run.Run();
}

}  // namespace qpt::cli
