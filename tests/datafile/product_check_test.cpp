#include "datafile/product_check.h"
#include "state/state.h"

#include <gtest/gtest.h>

namespace qpt {
namespace {

struct ProductCase {
  const char* type;
  const char* version;
  bool accepted;
  std::int16_t format;  // newDatabaseFormat afterwards (starting from 7)
};

TEST(CheckProduct, AcceptsOwnProductWithMajorUpTo02AndMinorBelow02AndOnlyThenSetsTheFormat) {
  const ProductCase cases[] = {
      {"Q7310", "0201", true, 1},
      {"Q7310-3XX(136-174MHz)", "0201", true, 1},
      {"Q7310", "0000", true, 0},
      {"Q7310", "0101", true, 0},
      // Refused: the format stays as it was, whatever the major number says.
      {"Q7310", "0102", false, 7},
      {"Q7310", "0002", false, 7},
      {"Q7310", "0301", false, 7},
      {"Q7310", "0200", true, 1},
      {"Q7311", "0201", false, 7},  // another product
      {"Q731", "0201", false, 7},
      {"", "0201", false, 7},
      {"Q7311", "0101", false, 7},
      {"Q7310", "x201", false, 7},
      {"Q7310", "02x1", false, 7},
      {"Q7310", "02", false, 7},
      {"Q7310", "", false, 7},
  };
  for (const ProductCase& c : cases) {
    newDatabaseFormat = 7;
    EXPECT_EQ(CheckProduct(c.type, c.version), c.accepted) << c.type << " " << c.version;
    EXPECT_EQ(newDatabaseFormat, c.format) << c.type << " " << c.version;
  }
  ResetState();
}

}  // namespace
}  // namespace qpt
