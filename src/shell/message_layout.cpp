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

MessageLayout LayoutMessage(const MessageMetrics& m, int textWidth) {
  MessageLayout out;
  out.lines = Lines(m, textWidth < 0 ? 0 : textWidth);
  out.width = kMessageBoxWidth;
  out.height = out.lines + 7;
  const int columns = m.isText ? m.screenWidth : m.screenWidth / (m.cellWidth > 0 ? m.cellWidth : 1);
  const int rows = m.isText ? m.screenHeight : m.screenHeight / (m.cellHeight > 0 ? m.cellHeight : 1);
  // Integer division truncates toward zero, as the box's corner must.
  out.left = (columns - out.width) / 2;
  out.top = (rows - out.height) / 2;
  out.textWidth = m.isText ? 39 : 36;
  out.textHeight = m.isText ? out.lines + 1 : out.lines + 2;
  out.buttonRow = out.height - 3;
  return out;
}

}  // namespace qpt
