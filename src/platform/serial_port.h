// A serial port for the radio link: opened exclusively, 8 data bits, no
// parity, 1 stop bit, no flow control, buffered by the system. Hardware ports
// go through libserialport; pseudo-terminals, which libserialport cannot
// look up, are driven through termios directly. Every call returns 0 or one
// of the codes below, which the link's error table turns into text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qpt::platform {

inline constexpr int kSerialOk = 0;
inline constexpr int kSerialInvalidPort = 2;   // no device path, or not a terminal
inline constexpr int kSerialNotOpen = 3;
inline constexpr int kSerialNotFound = 6;      // no such device, or it went away
inline constexpr int kSerialOutputFull = 7;    // the text could not all be sent
inline constexpr int kSerialAlreadyOpen = 9;   // held by someone else, or by us
inline constexpr int kSerialBadBaudRate = 17;
inline constexpr int kSerialInternal = 255;    // any other system failure

// Line status bits of a received character (all inside the link's error
// mask 0xF3).
inline constexpr int kLineOverrun = 0x02;
inline constexpr int kLineBreak = 0x10;
inline constexpr int kLineFraming = 0x20;
inline constexpr int kLineParity = 0x40;
inline constexpr int kLineBufferOverrun = 0x80;

inline constexpr int kLinkBaudRate = 4800;

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device and sets the line (baud, 8N1). Already open: 9.
  int Open(const std::string& device, int baud = kLinkBaudRate);
  void Close();
  bool IsOpen() const;
  // The descriptor to wait on in poll(), or -1 when closed.
  int Descriptor() const;
  // The line was hung up under the open port: its device went away (an
  // adapter pulled out, the far end of a pseudo-terminal closed).
  bool HungUp() const;

  // Discard what waits to be sent, or what was received and not yet read.
  int ClearOutput();
  int ClearInput();
  // Characters received and not yet read, and the line status since the
  // last query.
  int InputWaiting(int& count, int& lineStatus);
  // One received character; count 0 when none was waiting.
  int ReadChar(char& c, int& count, int& lineStatus);
  // Queues the text for sending; 7 when it could not all go within 2 s.
  int WriteText(std::string_view text);

  // What the system said about the last failure ("Permission denied"), for
  // a line beside the link's own message.
  const std::string& SystemError() const { return systemError_; }

  class Backend;

 private:
  int Fail(int code, int err);
  int OpenFailed(const std::string& device, int err);

  std::unique_ptr<Backend> backend_;
  std::string systemError_;
};

// Who holds a serial device, if another process does.
struct DeviceHolder {
  bool held = false;
  long pid = 0;          // 0 when the holder is not known (an exclusive open refused us)
  std::string command;   // its name, as /proc gives it
  // "process 1234 (minicom)", "another process", or empty when not held.
  std::string Describe() const;
};

// Another process holds the device when a live lock file names it (LCK..name
// in /run/lock or /var/lock), or the device is a terminal that an exclusive
// open keeps from us or that another process has open. A device that is no
// terminal (/dev/null, a file) is held by no one: it is simply no serial port.
DeviceHolder FindDeviceHolder(const std::string& device);
bool DeviceHeldByOtherProcess(const std::string& device);

}  // namespace qpt::platform
