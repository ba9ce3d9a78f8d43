#include "sim/radio_protocol.h"

#include <algorithm>
#include <cstdio>

#include "codec/link_message.h"

namespace qpt {
namespace {

constexpr std::size_t kLongestLine = 256;
constexpr char kPrompt[] = ">";

std::string Error(const char* token) { return std::string(token) + "\r\n" + kPrompt; }

void AppendHex(std::string& text, unsigned byte) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", byte & 0xFFu);
  text += hex;
}

// Strict hex pairs (0-9, A-F, a-f); false on anything else or an odd count.
bool ParseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]);
    const int lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return true;
}

}  // namespace

RadioProtocol::RadioProtocol(SimDatabase database, SimIdentity identity, SimFaults faults)
    : database_(std::move(database)),
      identity_(std::move(identity)),
      faults_(std::move(faults)),
      faultSeen_(faults_.answers.size(), 0) {}

std::string RadioProtocol::Receive(char c) {
  if (pulled_) return {};
  trickling_ = false;  // what comes on the line ends a trickle
  if (c == '^') {
    mode_ = Mode::kWoken;
    line_.clear();
    return Command('^', "^");
  }
  switch (mode_) {
    case Mode::kAsleep:
      return {};
    case Mode::kWoken:
      if (c != '#') return {};
      mode_ = Mode::kAttentive;
      return Command('#', "#");
    case Mode::kAttentive:
      break;
  }
  if (c == '\n') return {};
  if (c != '\r') {
    line_ += c;
    return {};
  }
  std::string line;
  line.swap(line_);
  return Command(line.empty() ? '\r' : line[0], line);
}

// Logs the command, applies the silence and the injected answers, else acts.
std::string RadioProtocol::Command(char letter, const std::string& line) {
  commands_.push_back(line);
  if (faults_.silentAfter >= 0 && static_cast<int>(commands_.size()) > faults_.silentAfter) {
    return {};
  }
  const bool commandLine = letter != '^' && letter != '#';
  if (commandLine && !faults_.everyCommand.empty()) return Send(Error(faults_.everyCommand.c_str()));
  if (faults_.trickleMs > 0 &&
      (faults_.trickleLetter == 0 ? commandLine : faults_.trickleLetter == letter)) {
    trickling_ = true;
    return {};
  }
  for (std::size_t i = 0; i < faults_.answers.size(); ++i) {
    const SimFault& f = faults_.answers[i];
    if (f.letter != 0 && f.letter != letter) continue;
    const int n = ++faultSeen_[i];
    if (n >= f.from && n < f.from + f.times) return Send(f.raw ? f.token : Error(f.token.c_str()));
  }
  if (letter == '^') return Send("v");
  if (letter == '#' || letter == '\r') return Send(std::string("\r\n") + kPrompt);
  return Send(Execute(line));
}

std::string RadioProtocol::Execute(const std::string& line) {
  if (line.size() > kLongestLine) return Error("{C08}");
  std::vector<std::uint8_t> bytes;
  if (!ParseHex(line.substr(1), bytes)) return Error("{C03}");
  const char letter = line[0];
  const bool bare = bytes.empty();
  switch (letter) {
    case 'r':
      if (bytes.size() != 1) return Error("{C05}");
      return bytes[0] == 0 ? Configuration() : ReadItem(bytes[0]);
    case 's':
      return bare ? DatabaseSize() : Error("{C05}");
    case 'l':
      return bare ? ItemList() : Error("{C05}");
    case 'b':
      if (!bare) return Error("{C05}");
      programming_ = true;
      wasProgrammed_ = true;
      writeItem_ = -1;
      return kPrompt;
    case 'e':
      if (!bare) return Error("{C05}");
      programming_ = false;
      writeItem_ = -1;
      return kPrompt;
    case 'w':
      return WriteRecord(bytes);
    case 'd':
      if (bytes.size() != 1) return Error("{C05}");
      return bytes[0] <= 1 ? std::string(kPrompt) : Error("{C11}");
    default:
      return Error("{C01}");
  }
}

std::string RadioProtocol::Record(bool withItem, std::uint8_t item, std::uint8_t sequence,
                                  const std::uint8_t* data, std::size_t length) {
  std::string text;
  unsigned sum = sequence + static_cast<unsigned>(length);
  if (withItem) {
    AppendHex(text, item);
    sum += item;
  }
  AppendHex(text, sequence);
  AppendHex(text, static_cast<unsigned>(length));
  for (std::size_t i = 0; i < length; ++i) {
    AppendHex(text, data[i]);
    sum += data[i];
  }
  unsigned checksum = (0x100 - (sum & 0xFF)) & 0xFF;
  if (++recordsSent_ == faults_.badChecksum) checksum ^= 0x01;
  AppendHex(text, checksum);
  return text + "\r\n";
}

std::string RadioProtocol::Records(bool withItem, std::uint8_t item,
                                   const std::vector<std::uint8_t>& bytes) {
  std::string text;
  std::uint8_t sequence = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kRecordDataSize) {
    const std::size_t n = std::min<std::size_t>(kRecordDataSize, bytes.size() - at);
    text += Record(withItem, item, sequence, bytes.data() + at, n);
    sequence = NextSequence(sequence);
  }
  return text + kPrompt;
}

std::string RadioProtocol::ReadItem(std::uint8_t number) {
  const SimItem* item = database_.Find(number);
  if (item == nullptr) return Error("{C04}");
  return Records(true, number, item->bytes);
}

std::string RadioProtocol::Configuration() {
  const std::string* texts[] = {&identity_.radioType, &identity_.softwareVersion,
                                &identity_.databaseVersion};
  std::string text;
  std::uint8_t sequence = 0;
  for (const std::string* t : texts) {
    const std::size_t n = std::min<std::size_t>(t->size(), kRecordDataSize);
    text += Record(true, 0, sequence++, reinterpret_cast<const std::uint8_t*>(t->data()), n);
  }
  const auto& p = identity_.partition;
  text += Record(true, 0, sequence, p.data(), std::min<std::size_t>(p.size(), kRecordDataSize));
  return text + kPrompt;
}

std::string RadioProtocol::ItemList() {
  std::vector<std::uint8_t> numbers;
  for (const SimItem& item : database_.Items()) numbers.push_back(item.number);
  return Records(false, 0, numbers);
}

std::string RadioProtocol::DatabaseSize() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04zX", database_.LargestItem());
  std::string text;
  for (const char* d = digits; *d != 0; ++d) AppendHex(text, static_cast<unsigned char>(*d));
  return text + "\r\n" + kPrompt;
}

// bytes: item, sequence, length, data..., checksum.
std::string RadioProtocol::WriteRecord(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4 || bytes[2] > kRecordDataSize || bytes.size() != 4u + bytes[2]) {
    return Error("{C05}");
  }
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  if ((sum & 0xFF) != 0) return Error("{C02}");
  if (!programming_) return Error("{C03}");
  const std::uint8_t item = bytes[0];
  const std::uint8_t sequence = bytes[1];
  if (item == 0) return Error("{C07}");
  if (sequence == 0) {
    writeItem_ = item;
    writeBytes_.clear();
  } else if (writeItem_ != item || sequence != writeNext_) {
    return Error("{C03}");
  }
  if (writeBytes_.size() + bytes[2] > static_cast<std::size_t>(kMaxMessageLength)) {
    return Error("{C06}");
  }
  writeBytes_.insert(writeBytes_.end(), bytes.begin() + 3, bytes.end() - 1);
  writeNext_ = NextSequence(sequence);
  std::vector<std::uint8_t> stored = writeBytes_;
  if (item == faults_.wrongByteItem && faults_.wrongByteOffset >= 0 &&
      static_cast<std::size_t>(faults_.wrongByteOffset) < stored.size()) {
    stored[static_cast<std::size_t>(faults_.wrongByteOffset)] ^= 0x01;
  }
  database_.Store(item, std::move(stored));
  if (++writesTaken_ == faults_.pullAfterWrites) {
    pulled_ = true;
    return {};
  }
  return kPrompt;
}

std::string RadioProtocol::Send(std::string text) {
  const int first = charsSent_ + 1;
  charsSent_ += static_cast<int>(text.size());
  if (faults_.dropChar >= first && faults_.dropChar <= charsSent_) {
    text.erase(static_cast<std::size_t>(faults_.dropChar - first), 1);
  }
  return text;
}

}  // namespace qpt
