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
  bool result = false;
  const int major = TwoDigits(version, 0);
  if (major >= 0) {
    result = type.substr(0, kProductTag.size()) == kProductTag;
    if (major <= 1) newDatabaseFormat = 0;
    if (major == 2) newDatabaseFormat = 1;
    if (major > 2) result = false;
  }
  const int minor = TwoDigits(version, 2);
  if (minor < 0) return false;
  return minor < 2 && result;
}

}  // namespace qpt
