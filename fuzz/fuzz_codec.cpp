// LAYER qpt_codec
// Feeds arbitrary text to the message reader as a radio's answer and as a
// data file's message, for every message kind. Beyond not crashing: an item
// read without fault must write and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "codec/link_message.h"

namespace {

// The same bytes, and the same item when there are any (an empty message
// writes no record to carry it).
bool SameData(const qpt::LINK_MESSAGE& a, const qpt::LINK_MESSAGE& b) {
  if (a.length != b.length || (a.length > 0 && a.parameter != b.parameter)) return false;
  for (int i = 0; i < a.length; ++i) {
    if (a.data[static_cast<std::size_t>(i)] != b.data[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

// Writes message as kind `as` with terminator and makes the text that reads
// back as kind `back` up to endChar; reading it must give the same data.
void WriteAndReadBack(const qpt::LINK_MESSAGE& message, std::int16_t as, std::int16_t back,
                      std::string_view terminator, char endChar, bool dropLetters) {
  qpt::LINK_MESSAGE sent;
  sent.kind = as;
  sent.parameter = message.parameter;
  if (!qpt::SetMessageData(sent, message.Bytes())) std::abort();
  std::ostringstream out;
  if (!qpt::WriteMessage(sent, out, terminator)) std::abort();
  std::string text = out.str();
  if (dropLetters) {
    // A radio answers an item read with the records of the write, each
    // without its command letter.
    std::string answer;
    std::istringstream records(text);
    for (std::string record; std::getline(records, record, '\r');) {
      answer += record.substr(1) + "\r";
    }
    text = answer;
  }
  qpt::LINK_MESSAGE again;
  again.kind = back;
  std::istringstream in(text + endChar);
  if (qpt::ReadMessage(again, in, endChar) != 0) std::abort();
  if (!SameData(again, sent)) std::abort();
}

void ReadAsKind(std::int16_t kind, const std::string& text, char endChar) {
  qpt::LINK_MESSAGE message;
  message.kind = kind;
  std::istringstream in(text);
  if (qpt::ReadMessage(message, in, endChar) != 0) return;
  if (message.length < 0 || message.length > qpt::kMaxMessageLength) std::abort();
  // Only item data travels both ways. (A file never holds an empty message.)
  if (kind == qpt::kKindReadItem && endChar == qpt::kLinkEndChar) {
    WriteAndReadBack(message, qpt::kKindWriteItem, qpt::kKindReadItem, qpt::kLinkTerminator,
                     qpt::kLinkEndChar, true);
  }
  if (kind == qpt::kKindFileRecord && endChar == qpt::kFileEndChar && message.length > 0) {
    WriteAndReadBack(message, qpt::kKindFileRecord, qpt::kKindFileRecord, qpt::kFileTerminator,
                     qpt::kFileEndChar, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::int16_t kind = qpt::kKindReturn; kind <= qpt::kKindExitProgramming; ++kind) {
    ReadAsKind(kind, text, qpt::kLinkEndChar);
    ReadAsKind(kind, text, qpt::kFileEndChar);
  }
  return 0;
}
