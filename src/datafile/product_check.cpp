#include "datafile/product_check.h"

#include "state/state.h"

namespace qpt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit number at pos, or -1 when either character is not a digit.
int TwoDigits(std::string_view text, std::size_t pos) {
  if (text.size() < pos + 2 || !IsDigit(text[pos]) || !IsDigit(text[pos + 1])) return -1;
  return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
}

}  // namespace

bool CheckProduct(std::string_view type, std::string_view version) {
  const int major = TwoDigits(version, 0);
  const int minor = TwoDigits(version, 2);
  const bool accepted = major >= 0 && major <= kNewestMajorVersion && minor >= 0 &&
                        minor <= kNewestMinorVersion &&
                        type.substr(0, kProductTag.size()) == kProductTag;
  // The layout is the one of the data that came from, or goes to, an
  // accepted radio or file: a refused one leaves it alone, so that the
  // configuration in the fields keeps every item it has.
  if (accepted) newDatabaseFormat = major <= 1 ? 0 : 1;
  return accepted;
}

}  // namespace qpt
