// IO_MSG: the serial link to a radio, a device of the event manager. The
// radio procedure drives it with command events (link_events.h); it wakes the
// radio, sends records, collects each answer up to the radio's prompt one
// character per poll, checks and decodes it, retries, and answers with result
// events. Time-outs run on the event manager's monotonic clock in whole
// seconds. Closing the link (kLinkClose, or the device's end with the
// program) first tells a radio that may be in programming mode to leave it. An open
// command whose text names a file traces every character of the run there,
// until the close command.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "codec/link_message.h"
#include "link/link_events.h"
#include "link/link_trace.h"
#include "platform/serial_port.h"
#include "toolkit/device.h"

namespace qpt {

class RADIO_ITEM;

// Link states (the low bits of IO_MSG's state) and the write bits above them.
inline constexpr int kLinkIdle = 0;         // send the wake-up
inline constexpr int kLinkWaking = 1;       // waiting for "v"
inline constexpr int kLinkSettling = 2;     // a second's pause after "#"
inline constexpr int kLinkAnnounce = 4;     // prompt came: send a bare return
inline constexpr int kLinkEstablish = 8;    // its prompt came: link established
inline constexpr int kLinkReady = 16;       // commands
inline constexpr int kLinkLastRecord = 0x100;  // the last record of a write is out
inline constexpr int kLinkNewWrite = 0x200;    // the next record starts a write

inline constexpr int kLinkMaxRetries = 3;
inline constexpr int kLinkTimeoutSeconds = 5;
inline constexpr std::size_t kLinkErrorTextLength = 132;

// How long after sending sentChars characters of a command its answer may
// still be awaited, in milliseconds: the command and the longest answer it
// can draw at the line's speed, and the time-out as a margin.
std::int64_t AnswerDeadlineMs(std::int16_t kind, std::size_t sentChars,
                              int baud = platform::kLinkBaudRate);

class IO_MSG : public UI_DEVICE {
 public:
  // The device path of a port number (1 = COM1, ...); empty for none.
  using PortResolver = std::function<std::string(std::int16_t port)>;

  // resolver: the settings' COM1DEVICE/COM2DEVICE when empty.
  explicit IO_MSG(PortResolver resolver = {});
  ~IO_MSG() override;

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Poll() override;
  int PollFd() const override;
  int WaitMs() const override;

  std::string DevicePath(std::int16_t port) const { return resolver_(port); }
  // The system's words for the last port failure ("Permission denied"), or
  // empty.
  const std::string& SystemError() const { return port_.SystemError(); }

  // For tests and the bench.
  bool IsOpen() const { return open_; }
  int LinkState() const { return state_; }
  int Retries() const { return retries_; }
  // Characters written to and read from the port since construction.
  long CharactersSent() const { return charsSent_; }
  long CharactersReceived() const { return charsReceived_; }
  // The port's descriptor, or -1 while it is closed.
  int PortDescriptor() const { return port_.Descriptor(); }

 private:
  void Open(std::int16_t port);
  void Close();
  void Step(char c = 0);
  void Command(std::int16_t kind, std::int16_t parameter);
  void WriteItem(const RADIO_ITEM* item);
  void Send();
  void Retry(int code);
  void HandleReply(const std::string& reply);
  void Fail(int code);
  void Report(EVENT_CODE code, std::string text);
  void Result(std::int16_t kind, LINK_MESSAGE* reply = nullptr);
  std::int64_t Now() const;
  std::int64_t NowMs() const;
  void StartTrace(const std::string& path, std::int16_t port);

  PortResolver resolver_;
  platform::SerialPort port_;
  bool open_ = false;
  int state_ = kLinkIdle;
  bool waiting_ = false;
  int retries_ = 0;
  bool programming_ = false;  // "b" was sent and "e" not yet
  bool portLost_ = false;     // the open port's device went away
  std::int16_t portNumber_ = 0;
  int vCount_ = 0;
  std::int16_t lastKind_ = 0;
  std::int64_t lastActivity_ = 0;
  std::int64_t wakeTime_ = 0;
  std::int64_t deadlineMs_ = 0;  // the answer awaited is given up after this
  std::uint8_t writeSequence_ = 0;
  int writePosition_ = 0;
  int writeRemaining_ = 0;
  int charsWaiting_ = 0;  // known to wait in the input queue after the last read
  long charsSent_ = 0;
  long charsReceived_ = 0;
  LINK_MESSAGE reply_;
  LINK_MESSAGE command_;
  std::string receive_;
  std::string errorText_;
  LinkTrace trace_;
};

}  // namespace qpt
