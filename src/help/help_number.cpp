#include "help/help_number.h"

#include <cstdlib>

namespace qpt {

namespace {

// a x 10^places, or nothing past the 64-bit range.
std::optional<std::int64_t> Scaled(std::int64_t a, int places) {
  for (int i = 0; i < places; ++i) {
    if (__builtin_mul_overflow(a, std::int64_t{10}, &a)) return std::nullopt;
  }
  return a;
}

}  // namespace

std::optional<HELP_NUMBER> HELP_NUMBER::Apply(char op, std::int64_t n) const {
  std::int64_t result = 0;
  switch (op) {
    case '+':
    case '-': {
      const std::optional<std::int64_t> step = Scaled(n, places_);
      if (!step) return std::nullopt;
      const bool overflow = op == '+' ? __builtin_add_overflow(digits_, *step, &result)
                                      : __builtin_sub_overflow(digits_, *step, &result);
      if (overflow) return std::nullopt;
      return HELP_NUMBER(result, places_);
    }
    case '*':
      if (__builtin_mul_overflow(digits_, n, &result)) return std::nullopt;
      return HELP_NUMBER(result, places_);
    case '/':
      return Divide(n);
    default:
      return *this;
  }
}

std::optional<HELP_NUMBER> HELP_NUMBER::Divide(std::int64_t n) const {
  if (n == 0) return *this;  // division by zero leaves the value as it was
  if (digits_ == 0) return HELP_NUMBER(0, places_);
  if (digits_ == INT64_MIN || n == INT64_MIN) return std::nullopt;  // no magnitude
  const bool negative = (digits_ < 0) != (n < 0);
  std::int64_t a = std::llabs(digits_);
  const std::int64_t d = std::llabs(n);
  int places = places_;
  while (a < d) {
    if (__builtin_mul_overflow(a, std::int64_t{10}, &a)) return std::nullopt;
    ++places;
  }
  std::int64_t r = a % d;
  a /= d;
  // At most six more digits, while there is a remainder.
  for (int i = 0; i < 6 && r != 0; ++i) {
    std::int64_t tenR = 0;
    if (__builtin_mul_overflow(r, std::int64_t{10}, &tenR)) return std::nullopt;
    std::int64_t next = 0;
    if (__builtin_mul_overflow(a, std::int64_t{10}, &next) ||
        __builtin_add_overflow(next, tenR / d, &next)) {
      return std::nullopt;
    }
    a = next;
    r = tenR % d;
    ++places;
  }
  return HELP_NUMBER(negative ? -a : a, places);
}

std::string HELP_NUMBER::Format() const {
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude = digits_ < 0 ? 0 - static_cast<std::uint64_t>(digits_)
                                              : static_cast<std::uint64_t>(digits_);
  std::string text = std::to_string(magnitude);
  if (places_ > 0) {
    const std::size_t places = static_cast<std::size_t>(places_);
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, ".");
  }
  if (digits_ < 0) text.insert(0, "-");
  return text;
}

}  // namespace qpt
