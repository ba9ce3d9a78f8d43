#include "datafile/dump_text.h"

#include <cctype>
#include <charconv>

namespace qpt {
namespace {

struct Escape {
  char letter;
  char byte;
};

constexpr Escape kEscapes[] = {{'"', '"'},  {'\\', '\\'}, {'\'', '\''}, {'?', '?'},
                               {'a', '\a'}, {'b', '\b'},  {'f', '\f'},  {'n', '\n'},
                               {'r', '\r'}, {'t', '\t'},  {'v', '\v'}};

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Reads up to `most` digits of base at s[i]; advances i.
int ReadDigits(std::string_view s, std::size_t& i, int base, int most) {
  int value = 0;
  for (int n = 0; n < most && i < s.size() && DigitValue(s[i], base) >= 0; ++n, ++i) {
    value = value * base + DigitValue(s[i], base);
  }
  return value;
}

// One escape after a backslash at s[i]; advances i past it.
bool ReadEscape(std::string_view s, std::size_t& i, std::string& text, std::string& error) {
  if (i >= s.size()) {
    error = "the closing double quote is missing";
    return false;
  }
  const char c = s[i];
  for (const Escape& e : kEscapes) {
    if (e.letter == c) {
      text += e.byte;
      ++i;
      return true;
    }
  }
  if (DigitValue(c, 8) >= 0) {
    const int v = ReadDigits(s, i, 8, 3);
    if (v > 0xFF) {
      error = "the octal escape is above \\377";
      return false;
    }
    text += static_cast<char>(v);
    return true;
  }
  if (c == 'x' && i + 1 < s.size() && DigitValue(s[i + 1], 16) >= 0) {
    ++i;
    text += static_cast<char>(ReadDigits(s, i, 16, 2));
    return true;
  }
  error = std::string("unknown escape \\") + c;
  return false;
}

// A byte as an escape: its letter escape where it has one, else three octal
// digits.
void AppendEscape(std::string& out, char c) {
  for (const Escape& e : kEscapes) {
    if (e.byte == c && c != '\'' && c != '?') {
      out += '\\';
      out += e.letter;
      return;
    }
  }
  const auto byte = static_cast<unsigned char>(c);
  const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                        static_cast<char>('0' + ((byte >> 3) & 7)),
                        static_cast<char>('0' + (byte & 7))};
  out.append(octal, sizeof octal);
}

// Bytes of the UTF-8 character that starts at s[i] and is no control
// character (C1 controls are U+0080..U+009F); 0 when there is none.
std::size_t PrintableUtf8(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0                 ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  if (length == 0 || length > 4 || i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return 0;  // C1
  return length;
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      AppendEscape(out, c);
    }
  }
  return out + '"';
}

std::string ShownName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += name[i++];
    } else if (const std::size_t n = byte >= 0x80 ? PrintableUtf8(name, i) : 0; n > 0) {
      out.append(name.substr(i, n));
      i += n;
    } else {
      AppendEscape(out, name[i++]);
    }
  }
  return out;
}

bool UnquoteText(std::string_view quoted, std::string& text, std::string& error) {
  quoted = Trim(quoted);
  if (quoted.empty() || quoted.front() != '"') {
    error = "a text must begin with a double quote";
    return false;
  }
  std::string out;
  std::size_t i = 1;
  for (;;) {
    if (i >= quoted.size()) {
      error = "the closing double quote is missing";
      return false;
    }
    const char c = quoted[i++];
    if (c == '"') break;
    if (c != '\\') {
      out += c;
    } else if (!ReadEscape(quoted, i, out, error)) {
      return false;
    }
  }
  if (i != quoted.size()) {
    error = "something follows the closing double quote";
    return false;
  }
  text = std::move(out);
  return true;
}

bool ParseDumpLine(std::string_view line, DUMP_LINE& out, std::string& error) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    error = "not of the form NAME=VALUE";
    return false;
  }
  std::string_view left = Trim(line.substr(0, equals));
  DUMP_LINE parsed;
  std::size_t n = 0;
  while (n < left.size() && IsNameChar(left[n])) ++n;
  parsed.name = std::string(left.substr(0, n));
  std::string_view rest = left.substr(n);
  if (rest == ".rows") {
    parsed.rows = true;
  } else if (!rest.empty()) {
    const std::string_view index = rest.substr(1, rest.size() >= 2 ? rest.size() - 2 : 0);
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), parsed.row);
    if (rest.front() != '[' || rest.back() != ']' || index.empty() || ec != std::errc() ||
        end != index.data() + index.size() || parsed.row < 0) {
      error = "the row must be written [ROW], a number from 0";
      return false;
    }
  }
  if (parsed.name.empty()) {
    error = "the name is missing";
    return false;
  }
  const std::string_view value = Trim(line.substr(equals + 1));
  parsed.quoted = !value.empty() && value.front() == '"';
  if (parsed.quoted) {
    if (!UnquoteText(value, parsed.value, error)) return false;
  } else {
    parsed.value = std::string(value);
  }
  out = std::move(parsed);
  return true;
}

bool IsDumpComment(std::string_view line) {
  const std::string_view t = Trim(line);
  return t.empty() || t.front() == '#';
}

}  // namespace qpt
