// The number of a help expression: an exact decimal, an integer A with k
// places after the point (A / 10^k), worked on strictly left to right with
// whole numbers. Division keeps at most six digits beyond the first that
// its quotient needs, cut and not rounded, so 1 / 3 is 0.3333333.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qpt {

class HELP_NUMBER {
 public:
  // The four operators of the macro language.
  static bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

  HELP_NUMBER() = default;
  explicit HELP_NUMBER(std::int64_t whole) : digits_(whole) {}
  HELP_NUMBER(std::int64_t digits, int places) : digits_(digits), places_(places) {}

  // value operator n. Nothing when the result would pass the 64-bit range.
  std::optional<HELP_NUMBER> Apply(char op, std::int64_t n) const;

  // "-" when negative, then the magnitude with exactly `places` digits after
  // the point (none and no point when it has no places).
  std::string Format() const;

  std::int64_t Digits() const { return digits_; }
  int Places() const { return places_; }

 private:
  std::optional<HELP_NUMBER> Divide(std::int64_t n) const;

  std::int64_t digits_ = 0;
  int places_ = 0;
};

}  // namespace qpt
