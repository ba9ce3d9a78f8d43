// Where a message box goes and how big it is, from the display's measures
// and the width of its text. Kept apart from the window so it can be checked
// on any display.
#pragma once

namespace qpt {

// The display measures the layout needs, all in the display's own units
// (cells for a text display, pixels for a graphics one).
struct MessageMetrics {
  bool isText = true;
  int screenWidth = 80;   // columns, or pixels
  int screenHeight = 25;  // rows, or pixels
  int cellWidth = 1;
  int cellHeight = 1;
  int textHeight = 1;     // height of one line of text
  int lineSpacing = 0;    // space before a line, and again after it
};

struct MessageLayout {
  int lines = 0;        // L: extra lines of text beyond the first
  int left = 0, top = 0, width = 43, height = 7;  // the box, in cells
  int textWidth = 39, textHeight = 1;             // the text field, in cells
  int buttonRow = 4;
};

inline constexpr int kMessageBoxWidth = 43;

// Width of the box's text field, in cells.
inline constexpr int MessageFieldWidth(bool isText) { return isText ? 39 : 36; }

// `textWidth` is the message's width as the display measures it;
// `neededLines` the lines the text takes wrapped at the field's width. The
// measure gives the size; a text whose words wrap badly needs more lines
// than it counts, and the box then grows until the field holds them all.
MessageLayout LayoutMessage(const MessageMetrics& m, int textWidth, int neededLines = 0);

}  // namespace qpt
