#include "link/radio_configuration.h"

#include "codec/link_message.h"

namespace qpt {
namespace {

constexpr std::size_t kShownChars = 32;
constexpr std::size_t kValueTextChars = 64;

bool LetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string DecodeHexText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    if (high < 0) break;
    const int low = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
    const char c = static_cast<char>(low < 0 ? high : (high * 16 + low) & 0xFF);
    if (c == '\0') break;
    out += c;
    if (low < 0) break;
  }
  return out;
}

RadioConfiguration DecodeConfiguration(const LINK_MESSAGE& reply) {
  std::array<std::string, 4> raw;
  const char* p = reinterpret_cast<const char*>(reply.data.data());
  const char* end = p + reply.data.size();
  for (std::string& t : raw) {
    while (p < end && *p != '\0') t += *p++;
    if (p < end) ++p;  // the text's closing 0
  }
  RadioConfiguration config;
  const std::string d0 = DecodeHexText(std::string_view(raw[0]).substr(0, kShownChars));
  bool decoded = true;
  for (char c : d0) decoded = decoded && LetterOrDigit(c);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::string first = raw[i].substr(0, kShownChars);
    const std::string shown = i < 3 ? DecodeHexText(first) : first;
    config.valueTexts[i] = (decoded ? shown : raw[i]).substr(0, kValueTextChars);
    if (i == 0) config.radioType = shown.substr(0, kShownChars);
    if (i == 2) config.databaseVersion = shown.substr(0, kShownChars);
  }
  return config;
}

}  // namespace qpt
