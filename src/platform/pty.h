// A pseudo-terminal pair for the simulated radio: the master side stays with
// the simulator, the slave side is the "serial port" a link opens. The slave
// is set raw (8N1, no echo) once, so that nothing a client sends before it
// configures the line is echoed back.
#pragma once

#include <string>
#include <string_view>

namespace qpt::platform {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Creates the pair; false with error() set when the system refuses.
  bool Open();
  void Close();
  // Closes as a pulled cable takes a device away: the path goes, and its
  // number is kept from the pseudo-terminals made after it until Open or
  // Close, so that a program still trying the path finds nothing there
  // rather than another one's line.
  void TakeAway();

  int MasterDescriptor() const { return master_; }

  // What a client sent, read from the master side without waiting: the
  // number of characters read into buffer, 0 when none wait, kHungUp when
  // no client has the line open (what was under way is lost).
  static constexpr int kHungUp = -1;
  int ReadMaster(char* buffer, int size);
  // Writes to the client without waiting: the number of characters taken.
  int WriteMaster(std::string_view text);
  const std::string& SlavePath() const { return slavePath_; }
  const std::string& error() const { return error_; }

  // A symbolic link at path to the slave, so that settings can name a stable
  // path. An existing symbolic link there is replaced; anything else at path
  // is left alone and refused. The link is removed by Close.
  bool MakeLink(const std::string& path);

 private:
  int master_ = -1;
  int kept_ = -1;  // a slave descriptor that keeps the number, after TakeAway
  std::string slavePath_;
  std::string linkPath_;
  std::string error_;
};

}  // namespace qpt::platform
