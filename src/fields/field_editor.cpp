#include "fields/field_editor.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qpt {

std::optional<double> ParseNumber(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0.0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits and at most one point only: no exponent, no hex, no inf/nan.
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double HeadlessEditor::Number() const { return ParseNumber(text_).value_or(0.0); }

void HeadlessEditor::ShowNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals_, value);
  text_ = text;
}

}  // namespace qpt
