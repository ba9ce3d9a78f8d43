#include "link/io_msg.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "codec/error_table.h"
#include "radiodb/item_list.h"
#include "settings/settings_keys.h"
#include "toolkit/event_manager.h"

namespace qpt {
namespace {

constexpr int kLineErrorMask = 0xF3;
constexpr std::size_t kReceiveLimit = 4096;
constexpr char kPrompt = '>';
constexpr const char* kBufferOverflow =
    "SYSTEM_ERROR! buffer overflow: IO_MSG, Please report this error.";

bool IsRetriedCode(int code) { return code == kErrorUnknownLink || (code >= 105 && code <= 112); }

// Characters of the records that carry `bytes` data bytes: each line holds
// its item byte (where the layout has one), sequence, length, data and
// checksum in hexadecimal, and a line end.
std::size_t RecordChars(std::size_t bytes, bool withItem) {
  const std::size_t size = static_cast<std::size_t>(kRecordDataSize);
  const std::size_t lines = std::max<std::size_t>(1, (bytes + size - 1) / size);
  const std::size_t header = withItem ? 3 : 2;
  return lines * (2 * (header + 1) + 2) + 2 * bytes;
}

// The longest answer a command can draw, prompt included, by the layout of
// its reply: one line (a short text, an error token) unless it carries
// records; never more than the receive text holds.
std::size_t LongestAnswer(std::int16_t kind) {
  const MESSAGE_KIND* k = FindMessageKind(kind);
  std::size_t chars = RecordChars(static_cast<std::size_t>(kRecordDataSize), true);
  switch (k != nullptr ? k->replyType : 0) {
    case 2:  // the item list: one byte per item number
      chars = RecordChars(256, false);
      break;
    case 3:  // the configuration: four records
      chars = 4 * RecordChars(static_cast<std::size_t>(kRecordDataSize), true);
      break;
    case 4:  // an item: as long as the receive text takes
      chars = kReceiveLimit;
      break;
    default:
      break;
  }
  return std::min(chars, kReceiveLimit) + 1;
}

}  // namespace

std::int64_t AnswerDeadlineMs(std::int16_t kind, std::size_t sentChars, int baud) {
  constexpr std::int64_t kBitsPerChar = 10;  // start bit, 8 data bits, stop bit
  const auto chars = static_cast<std::int64_t>(sentChars + LongestAnswer(kind));
  const std::int64_t lineMs = (chars * kBitsPerChar * 1000 + baud - 1) / baud;
  return lineMs + kLinkTimeoutSeconds * 1000;
}

IO_MSG::IO_MSG(PortResolver resolver) : UI_DEVICE(E_LINK, D_ON), resolver_(std::move(resolver)) {
  if (!resolver_) resolver_ = [](std::int16_t port) { return ReadComDevice(port); };
}

IO_MSG::~IO_MSG() { Close(); }

std::int64_t IO_MSG::Now() const {
  return eventManager != nullptr ? eventManager->Clock().Seconds() : 0;
}

std::int64_t IO_MSG::NowMs() const {
  return eventManager != nullptr ? eventManager->Clock().NowMs() : 0;
}

void IO_MSG::StartTrace(const std::string& path, std::int16_t port) {
  if (path.empty() || trace_.IsOpen()) return;
  // The procedure has made sure the file can be written; should it fail
  // now after all, the run goes on untraced.
  std::string error;
  if (trace_.Open(path, error)) trace_.Begin(resolver_(port), NowMs());
}

EVENT_CODE IO_MSG::Event(const UI_EVENT& event) {
  switch (event.rawCode) {
    case kLinkOpen:
      StartTrace(event.text, static_cast<std::int16_t>(event.value));
      Open(static_cast<std::int16_t>(event.value));
      break;
    case kLinkClose:
      Close();
      trace_.Close();
      break;
    case kLinkReadConfiguration:
      Command(kKindReadConfiguration, 0);
      break;
    case kLinkReadItem:
      Command(kKindReadItem, static_cast<std::int16_t>(event.value));
      break;
    case kLinkWriteItem:
      WriteItem(static_cast<const RADIO_ITEM*>(event.data));
      break;
    case kLinkEnterProgramming:
      Command(kKindEnterProgramming, 0);
      break;
    case kLinkExitProgramming:
      Command(kKindExitProgramming, 0);
      break;
    case kLinkReadSize:
      Command(kKindDatabaseSize, 0);
      break;
    case kLinkSelectDatabase:
      Command(kKindSelectDatabase, static_cast<std::int16_t>(event.value));
      break;
    case kLinkReadList:
      Command(kKindItemList, 0);
      break;
    case kLinkRetry:
      Retry(event.value);
      break;
    case kLinkNextRecord:
      Send();
      break;
    case kLinkNothing:
      break;
    default:
      return UI_DEVICE::Event(event);
  }
  return UI_DEVICE::State();
}

void IO_MSG::Open(std::int16_t port) {
  if (!open_) {
    receive_.clear();
    errorText_.clear();
    portNumber_ = port;
    int code = port_.Open(resolver_(port));
    if (code == 0) code = port_.ClearOutput();
    if (code == 0) code = port_.ClearInput();
    if (code != 0) {
      port_.Close();
      // Nothing can be sent on a port that did not open: one report is enough.
      Fail(code);
      return;
    }
    open_ = true;
  } else if ((state_ & 0xFF) == kLinkEstablish && !waiting_) {
    // The announcing return drew an error instead of the prompt: the link
    // is not established, and announcing it again sends the return again.
    state_ = (state_ & ~0xFF) | kLinkAnnounce;
  }
  Step();
}

void IO_MSG::Close() {
  // A radio must not be left in programming mode by a link that closes: from
  // the moment "b" went out until "e" has been answered, the radio is told to
  // leave it (again, when an "e" sent drew no answer or an error).
  if (open_ && programming_) {
    LINK_RECORD record;
    SetRecordKind(record, kKindExitProgramming);
    record.terminator = kLinkTerminator;
    const std::string text = RecordText(record);
    if (port_.ClearInput() == 0 && port_.WriteText(text) == 0) {
      charsSent_ += static_cast<long>(text.size());
      trace_.Sent(text, NowMs());
    }
  }
  programming_ = false;
  portLost_ = false;
  port_.Close();
  open_ = false;
  state_ = kLinkIdle;
  waiting_ = false;
  retries_ = 0;
  vCount_ = 0;
  charsWaiting_ = 0;
  receive_.clear();
}

// One step of the link state machine; c is the character received in
// kLinkWaking.
void IO_MSG::Step(char c) {
  switch (state_ & 0xFF) {
    case kLinkIdle:
      vCount_ = 0;
      state_ = kLinkWaking;
      Command(kKindWakeUp, 0);
      break;
    case kLinkWaking:
      vCount_ = c == 'v' ? vCount_ + 1 : 0;
      if (vCount_ >= 1) {
        wakeTime_ = Now();
        state_ = kLinkSettling;
        Command(kKindAttention, 0);
      }
      break;
    case kLinkSettling:
      if (Now() > wakeTime_ + 1) {
        state_ = kLinkAnnounce;
        waiting_ = true;
      }
      break;
    case kLinkAnnounce:
      state_ = kLinkEstablish;
      Command(kKindReturn, 0);
      break;
    case kLinkEstablish:
      state_ = kLinkReady;
      Result(kKindAttention);
      break;
    case kLinkReady:
      Command(kKindReturn, 0);
      break;
    default:
      break;
  }
}

void IO_MSG::Command(std::int16_t kind, std::int16_t parameter) {
  command_.kind = kind;
  command_.parameter = parameter;
  command_.length = 0;
  Send();
}

void IO_MSG::WriteItem(const RADIO_ITEM* item) {
  command_.kind = kKindWriteItem;
  command_.parameter = item != nullptr ? static_cast<std::int16_t>(item->GetNumber()) : 0;
  const int length = item != nullptr ? item->GetLength() : 0;
  // A length that does not fit stays marked as such, so that a retry is
  // refused the same way and never sends the bytes of an earlier item.
  command_.length = static_cast<std::int16_t>(std::min(length, kMessageDataSize));
  if (length == 0) {
    lastKind_ = kKindWriteItem;
    Result(kKindWriteItem);
    return;
  }
  if (length < kMessageDataSize) std::copy_n(item->GetDataPtr(), length, command_.data.begin());
  state_ |= kLinkNewWrite;
  Send();
}

// Sends the command message, or the next record of an item write.
void IO_MSG::Send() {
  LINK_RECORD record;
  SetRecordKind(record, command_.kind);
  record.terminator = kLinkTerminator;
  record.endChar = kLinkEndChar;
  lastKind_ = command_.kind;
  record.item = static_cast<std::uint8_t>(command_.parameter & 0xFF);
  if (record.sendType == 4 && command_.length >= kMessageDataSize) {
    waiting_ = false;
    retries_ = 0;
    Report(kLinkFailure, kBufferOverflow);
    return;
  }
  if (record.sendType == 4) {
    if ((state_ & kLinkNewWrite) != 0) {
      writeSequence_ = 0;
      writePosition_ = 0;
      writeRemaining_ = command_.length;
      // A write that starts again must not end after its first record.
      state_ &= ~(kLinkNewWrite | kLinkLastRecord);
    }
    if (writeSequence_ >= 128) writeSequence_ = 1;
    const int n = std::clamp(writeRemaining_, 0, kRecordDataSize);
    SetRecordData(record, record.item, writeSequence_,
                  {command_.data.data() + writePosition_, static_cast<std::size_t>(n)});
    ++writeSequence_;
    if (writeRemaining_ <= kRecordDataSize) state_ |= kLinkLastRecord;
    writePosition_ += kRecordDataSize;
    writeRemaining_ -= kRecordDataSize;
  }
  if (!open_) {
    Fail(platform::kSerialNotOpen);
    return;
  }
  // What came since the last prompt is stale: a new answer starts here.
  int code = port_.ClearInput();
  charsWaiting_ = 0;
  receive_.clear();
  if (command_.kind == kKindEnterProgramming) programming_ = true;
  const std::string text = RecordText(record);
  if (code == 0) code = port_.WriteText(text);
  if (code == 0) {
    charsSent_ += static_cast<long>(text.size());
    trace_.Sent(text, NowMs());
  }
  waiting_ = true;
  lastActivity_ = Now();
  deadlineMs_ = NowMs() + AnswerDeadlineMs(command_.kind, text.size());
  if (code != 0) Fail(code);
}

void IO_MSG::Poll() {
  if (!open_) return;
  if ((state_ & 0xFF) == kLinkSettling) {
    Step();
    return;
  }
  if (!waiting_) return;
  // A radio that keeps sending without ever giving the prompt is awaited no
  // longer than the longest answer of the command takes on the line.
  if (NowMs() > deadlineMs_) {
    Fail(kErrorTimeout);
    return;
  }
  int count = 0;
  int status = 0;
  if (const int code = port_.InputWaiting(count, status); code != 0) {
    Fail(code);
    return;
  }
  char c = 0;
  int got = 0;
  if (count > 0) {
    if (const int code = port_.ReadChar(c, got, status); code != 0) {
      Fail(code);
      return;
    }
  }
  if (got == 0) {
    // Nothing came (also when a count promised more than a read gave).
    charsWaiting_ = 0;
    if (port_.HungUp()) {
      // The device went away (an adapter pulled out): no answer can come.
      Fail(platform::kSerialNotFound);
    } else if (Now() > lastActivity_ + kLinkTimeoutSeconds) {
      Fail(kErrorTimeout);
    }
    return;
  }
  charsWaiting_ = count - got;
  ++charsReceived_;
  trace_.Received(c, NowMs());
  if ((status & kLineErrorMask) != 0) {
    Fail(kErrorLine);
    return;
  }
  if ((state_ & 0xFF) == kLinkWaking) {
    // Only the wake-up answer counts: a line full of other characters must
    // not keep the wake-up waiting past its time-out.
    Step(c);
    return;
  }
  lastActivity_ = Now();
  if (receive_.size() >= kReceiveLimit) {
    receive_.clear();
    Fail(kFaultTooLong);
    return;
  }
  receive_ += c;
  if (c == kPrompt) {
    waiting_ = false;
    std::string reply;
    reply.swap(receive_);
    HandleReply(reply);
  }
}

void IO_MSG::HandleReply(const std::string& reply) {
  const int code = ClassifyReply(reply);
  if (code != kReplyNoError) {
    if (IsRetriedCode(code)) {
      Retry(code);
    } else if (code == kErrorEsn || code == kErrorDatabase) {
      Report(kLinkFatal, std::string(ErrorText(code)));
    } else {
      // {C11}: only a select-database command draws it; waiting for an
      // answer that never comes would hang the run, so it fails the link.
      Fail(code);
    }
    return;
  }
  const int state = state_ & 0xFF;
  if (state == kLinkAnnounce || state == kLinkEstablish) {
    retries_ = 0;  // an answer taken: the next command has all its retries
    Step();
    return;
  }
  if (state != kLinkReady) return;
  reply_.kind = lastKind_;
  switch (lastKind_) {
    case kKindReadConfiguration:
    case kKindReadItem:
    case kKindItemList:
    case kKindDatabaseSize:
    case kKindEnterProgramming:
    case kKindExitProgramming: {
      std::istringstream in(reply);
      if (ReadMessage(reply_, in, kLinkEndChar) != 0) {
        Retry(kErrorParse);
        return;
      }
      retries_ = 0;
      if (lastKind_ == kKindExitProgramming) programming_ = false;
      const bool carries = lastKind_ != kKindEnterProgramming && lastKind_ != kKindExitProgramming;
      Result(lastKind_, carries ? &reply_ : nullptr);
      break;
    }
    case kKindWriteItem:
      if ((state_ & kLinkLastRecord) == 0) {
        Send();
      } else {
        retries_ = 0;
        state_ = kLinkReady;
        Result(kKindWriteItem);
      }
      break;
    case kKindReturn:
    case kKindSelectDatabase:
      retries_ = 0;
      Result(lastKind_);
      break;
    default:
      break;
  }
}

void IO_MSG::Retry(int code) {
  if (++retries_ > kLinkMaxRetries) {
    retries_ = 0;
    Fail(code);
    return;
  }
  if (!open_ || portLost_) {
    // A port that failed to open, or whose device went away, is opened
    // again, with a fresh wake-up.
    const int retries = retries_;
    Close();
    retries_ = retries;
    Open(portNumber_);
    return;
  }
  if (lastKind_ == kKindWriteItem) state_ |= kLinkNewWrite;
  Send();
}

void IO_MSG::Fail(int code) {
  waiting_ = false;
  // A failure reported ends the retries of that command: the user's Retry
  // starts a fresh count.
  retries_ = 0;
  if (open_ && code == platform::kSerialNotFound) portLost_ = true;
  errorText_ = std::string(ErrorText(code)).substr(0, kLinkErrorTextLength);
  Report(kLinkFailure, errorText_);
}

void IO_MSG::Report(EVENT_CODE code, std::string text) {
  if (eventManager != nullptr) eventManager->Put(UI_EVENT(code, std::move(text)));
}

void IO_MSG::Result(std::int16_t kind, LINK_MESSAGE* reply) {
  if (eventManager == nullptr) return;
  UI_EVENT e(kLinkDone, kind);
  e.data = reply;
  eventManager->Put(e);
}

int IO_MSG::PollFd() const {
  // Characters are read only while an answer is expected; otherwise they
  // wait in the queue and must not wake the loop.
  return open_ && waiting_ && (state_ & 0xFF) != kLinkSettling ? port_.Descriptor() : -1;
}

int IO_MSG::WaitMs() const {
  if (!open_ || eventManager == nullptr) return -1;
  const std::int64_t nowMs = eventManager->Clock().NowMs();
  auto until = [nowMs](std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(seconds * 1000 - nowMs, 0, 60'000));
  };
  if ((state_ & 0xFF) == kLinkSettling) return until(wakeTime_ + 2);
  if (!waiting_) return -1;
  if (charsWaiting_ > 0) return 0;
  const int deadline = static_cast<int>(std::clamp<std::int64_t>(deadlineMs_ + 1 - nowMs, 0, 60'000));
  return std::min(until(lastActivity_ + kLinkTimeoutSeconds + 1), deadline);
}

}  // namespace qpt
