// LAYER qpt_codec
// Feeds arbitrary text to the message reader as a radio's answer, for every
// message kind. Beyond not crashing: a message read without fault must write
// and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "link/codec/link_message.h"

namespace {

void ReadAsKind(std::int16_t kind, const std::string& text) {
  qpt::LINK_MESSAGE message;
  message.kind = kind;
  std::istringstream in(text);
  if (qpt::ReadMessage(message, in, qpt::kLinkEndChar) != 0) return;
  if (message.length < 0 || message.length > qpt::kMaxMessageLength) std::abort();
  // Only item data travels both ways: write it as the program would and read
  // it back as the radio's answer to an item read.
  if (kind != qpt::kKindReadItem) return;
  qpt::LINK_MESSAGE sent;
  sent.kind = qpt::kKindWriteItem;
  sent.parameter = message.parameter;
  if (!qpt::SetMessageData(sent, message.Bytes())) std::abort();
  std::ostringstream out;
  if (!qpt::WriteMessage(sent, out, qpt::kLinkTerminator)) std::abort();
  // A radio answers an item read with the records of the write, each
  // without its command letter.
  std::string answer;
  std::istringstream records(out.str());
  for (std::string record; std::getline(records, record, '\r');) {
    answer += record.substr(1) + "\r";
  }
  qpt::LINK_MESSAGE again;
  again.kind = qpt::kKindReadItem;
  std::istringstream back(answer + qpt::kLinkEndChar);
  if (qpt::ReadMessage(again, back, qpt::kLinkEndChar) != 0) std::abort();
  if (again.length != sent.length) std::abort();
  for (int i = 0; i < sent.length; ++i) {
    if (again.data[static_cast<std::size_t>(i)] != sent.data[static_cast<std::size_t>(i)]) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::int16_t kind = qpt::kKindReturn; kind <= qpt::kKindExitProgramming; ++kind) {
    ReadAsKind(kind, text);
  }
  return 0;
}
