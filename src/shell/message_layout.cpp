#include "shell/message_layout.h"

namespace qpt {

namespace {

int Lines(const MessageMetrics& m, int textWidth) {
  if (m.isText) return textWidth / 38;
  if (m.cellWidth <= 0 || m.cellHeight <= 0) return 0;
  const int chars = textWidth / m.cellWidth;
  return (chars / 30) * (m.textHeight + 2 * m.lineSpacing) / m.cellHeight;
}

}  // namespace

MessageLayout LayoutMessage(const MessageMetrics& m, int textWidth, int neededLines) {
  MessageLayout out;
  out.lines = Lines(m, textWidth < 0 ? 0 : textWidth);
  // The field is L + 1 lines high on a text display, L + 2 on a graphics one.
  const int spare = m.isText ? 1 : 2;
  if (neededLines - spare > out.lines) out.lines = neededLines - spare;
  out.width = kMessageBoxWidth;
  out.height = out.lines + 7;
  const int columns = m.isText ? m.screenWidth : m.screenWidth / (m.cellWidth > 0 ? m.cellWidth : 1);
  const int rows = m.isText ? m.screenHeight : m.screenHeight / (m.cellHeight > 0 ? m.cellHeight : 1);
  // Integer division truncates toward zero, as the box's corner must.
  out.left = (columns - out.width) / 2;
  out.top = (rows - out.height) / 2;
  out.textWidth = MessageFieldWidth(m.isText);
  out.textHeight = out.lines + spare;
  out.buttonRow = out.height - 3;
  return out;
}

}  // namespace qpt
