#include "shell/message_layout.h"

#include <gtest/gtest.h>

namespace {

using qpt::LayoutMessage;
using qpt::MessageMetrics;

constexpr MessageMetrics kText{true, 80, 25, 1, 1, 1, 0};
// 640 x 480 pixels, 8 x 16 cells, 14-pixel text with one pixel above and below.
constexpr MessageMetrics kGraphics{false, 640, 480, 8, 16, 14, 1};

struct Case {
  const char* name;
  MessageMetrics metrics;
  int textWidth;
  int lines, left, top, height, fieldWidth, fieldHeight, buttonRow;
};

TEST(MessageLayout, GrowsDownwardAndStaysCentred) {
  const Case cases[] = {
      // name             display    width  L  left top  H  fw fh btn
      {"text short", kText, 20, 0, 18, 9, 7, 39, 1, 4},
      {"text one line", kText, 37, 0, 18, 9, 7, 39, 1, 4},
      {"text two lines", kText, 38, 1, 18, 8, 8, 39, 2, 5},
      {"text long", kText, 100, 2, 18, 8, 9, 39, 3, 6},
      {"text very long", kText, 400, 10, 18, 4, 17, 39, 11, 14},
      {"graphics short", kGraphics, 29 * 8, 0, 18, 11, 7, 36, 2, 4},
      {"graphics 30 chars", kGraphics, 30 * 8, 1, 18, 11, 8, 36, 3, 5},
      {"graphics long", kGraphics, 100 * 8, 3, 18, 10, 10, 36, 5, 7},
  };
  for (const Case& c : cases) {
    const qpt::MessageLayout got = LayoutMessage(c.metrics, c.textWidth);
    EXPECT_EQ(got.lines, c.lines) << c.name;
    EXPECT_EQ(got.width, 43) << c.name;
    EXPECT_EQ(got.height, c.height) << c.name;
    EXPECT_EQ(got.left, c.left) << c.name;
    EXPECT_EQ(got.top, c.top) << c.name;
    EXPECT_EQ(got.textWidth, c.fieldWidth) << c.name;
    EXPECT_EQ(got.textHeight, c.fieldHeight) << c.name;
    EXPECT_EQ(got.buttonRow, c.buttonRow) << c.name;
  }
}

TEST(MessageLayout, OddScreenTruncatesTowardZero) {
  // 81 - 43 = 38 -> 19; 26 - 7 = 19 -> 9.
  const qpt::MessageLayout got = LayoutMessage({true, 81, 26, 1, 1, 1, 0}, 10);
  EXPECT_EQ(got.left, 19);
  EXPECT_EQ(got.top, 9);
  // A screen narrower than the box puts its corner off the left edge, toward zero.
  const qpt::MessageLayout narrow = LayoutMessage({true, 40, 6, 1, 1, 1, 0}, 10);
  EXPECT_EQ(narrow.left, -1);
  EXPECT_EQ(narrow.top, 0);
}

// The measure undercounts a text whose words wrap badly: the box then grows
// until the field holds every wrapped line, and never shrinks below it.
TEST(MessageLayout, GrowsToHoldEveryWrappedLine) {
  struct Row {
    const char* name;
    MessageMetrics metrics;
    int textWidth, neededLines;
    int lines, top, fieldHeight, buttonRow;
  } const rows[] = {
      // name                      display    width  need  L  top fh btn
      {"text fits the measure", kText, 72, 2, 1, 8, 2, 5},
      {"text needs one more line", kText, 72, 3, 2, 8, 3, 6},
      {"text needs four more", kText, 72, 6, 5, 6, 6, 9},
      {"graphics fits the measure", kGraphics, 72 * 8, 4, 2, 10, 4, 6},
      {"graphics needs one more", kGraphics, 72 * 8, 5, 3, 10, 5, 7},
      {"no count given", kText, 72, 0, 1, 8, 2, 5},
  };
  for (const Row& r : rows) {
    const qpt::MessageLayout got = LayoutMessage(r.metrics, r.textWidth, r.neededLines);
    EXPECT_EQ(got.lines, r.lines) << r.name;
    EXPECT_EQ(got.top, r.top) << r.name;
    EXPECT_EQ(got.textHeight, r.fieldHeight) << r.name;
    EXPECT_EQ(got.buttonRow, r.buttonRow) << r.name;
  }
}

}  // namespace
