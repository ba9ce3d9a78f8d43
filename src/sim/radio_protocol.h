// The radio's side of the link protocol, without any I/O: characters in,
// answers out. It wakes on "^" (answering "v"), comes to attention on "#"
// (answering the prompt ">"), then takes command lines ended by a carriage
// return: r (configuration with item 00, or an item), s (size of the largest
// item), l (item list), b and e (enter and leave programming mode), w (one
// record of an item write, checksum verified), d (select database). Every
// answer ends with the prompt. Faults can be injected for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_database.h"

namespace qpt {

// Answer the from-th command with this letter (counting from 1), and the
// times - 1 that follow it, with token (such as "{C02}") instead of acting on
// it. The letter of the wake-up is '^', of the attention '#', of a bare
// return '\r'; 0 matches every command. A raw answer is sent as it is, with
// no line end and no prompt after it: half an answer, then silence.
struct SimFault {
  char letter = 0;
  int from = 1;
  int times = 1;
  std::string token;
  bool raw = false;
};

struct SimFaults {
  std::vector<SimFault> answers;
  // Every command line (not the wake-up, not the attention) is answered with
  // this token, when set: a radio that reports a fault to everything.
  std::string everyCommand;
  // The command with this letter (0: any command line) is answered with one character
  // every trickleMs milliseconds, for as long as nothing else comes on the
  // line, and never a prompt. 0: no trickle.
  char trickleLetter = 0;
  int trickleMs = 0;
  int dropChar = 0;      // the n-th character sent (from 1) is lost on the line
  int badChecksum = 0;   // the n-th record sent (from 1) carries a wrong checksum
  int silentAfter = -1;  // answer nothing after this many commands (0: not even "^")
  // The item of this number is stored with the byte at wrongByteOffset
  // changed (its lowest bit turned over), as a radio with a bad memory cell.
  int wrongByteItem = -1;
  int wrongByteOffset = 0;
  // The cable is pulled once the radio has taken this many records of item
  // writes (from 1): that record is stored, but no answer comes, ever.
  int pullAfterWrites = 0;
};

class RadioProtocol {
 public:
  RadioProtocol(SimDatabase database, SimIdentity identity, SimFaults faults = {});

  // One character from the line; returns what the radio sends back.
  std::string Receive(char c);

  const SimDatabase& Database() const { return database_; }
  const SimIdentity& Identity() const { return identity_; }
  bool InProgrammingMode() const { return programming_; }
  // Programming mode was entered at least once.
  bool WasProgrammed() const { return wasProgrammed_; }
  // The cable has been pulled (SimFaults::pullAfterWrites).
  bool Pulled() const { return pulled_; }
  // Whether the radio trickles its answer (SimFaults::trickleMs), and the
  // character it trickles.
  bool Trickling() const { return trickling_; }
  int TrickleMs() const { return faults_.trickleMs; }
  static constexpr char kTrickleChar = '0';
  // Every command acted on or refused, in order: "^", "#", "" for a bare
  // return, else the command line without its return ("r00", "w2B00...").
  const std::vector<std::string>& Commands() const { return commands_; }

 private:
  enum class Mode { kAsleep, kWoken, kAttentive };

  std::string Command(char letter, const std::string& line);
  std::string Execute(const std::string& line);
  std::string ReadItem(std::uint8_t number);
  std::string Configuration();
  std::string ItemList();
  std::string DatabaseSize();
  std::string WriteRecord(const std::vector<std::uint8_t>& bytes);
  // One record in the radio's layout; withItem false leaves out the item byte.
  std::string Record(bool withItem, std::uint8_t item, std::uint8_t sequence,
                     const std::uint8_t* data, std::size_t length);
  std::string Records(bool withItem, std::uint8_t item, const std::vector<std::uint8_t>& bytes);
  std::string Send(std::string text);  // drops the injected lost character

  SimDatabase database_;
  SimIdentity identity_;
  SimFaults faults_;
  std::vector<int> faultSeen_;  // matching commands seen, per fault
  Mode mode_ = Mode::kAsleep;
  bool programming_ = false;
  bool wasProgrammed_ = false;
  bool trickling_ = false;
  std::string line_;
  std::vector<std::string> commands_;
  int charsSent_ = 0;
  int recordsSent_ = 0;
  int writesTaken_ = 0;
  bool pulled_ = false;
  // The item write under way.
  int writeItem_ = -1;
  std::uint8_t writeNext_ = 0;
  std::vector<std::uint8_t> writeBytes_;
};

}  // namespace qpt
