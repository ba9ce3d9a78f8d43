// The print grid: a temporary file of 200 lines of 80 characters, each line
// ended by a line feed and a carriage return, into which a window's texts
// are written where they stand on the screen; and the print file made from
// it: the title, then every grid line up to the last one written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qpt {

inline constexpr int kGridLines = 200;
inline constexpr int kGridColumns = 80;
inline constexpr int kGridLineBytes = kGridColumns + 2;  // "\n\r" after each line

class PRINT_GRID {
 public:
  PRINT_GRID() = default;
  ~PRINT_GRID();  // closes the grid and deletes it
  PRINT_GRID(const PRINT_GRID&) = delete;
  PRINT_GRID& operator=(const PRINT_GRID&) = delete;

  // Makes the grid file with 200 blank lines; false when it cannot be made.
  bool Open();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& FileName() const { return name_; }

  // Writes at most `width` characters of `text` from (line, column), never
  // past column 80; nothing outside the grid. A written line raises the
  // last used line.
  void Write(int line, int column, std::string_view text, int width = kGridColumns);
  // The highest line written so far (0 before any).
  int LastUsedLine() const { return lastUsedLine_; }
  // The 80 characters of a grid line.
  std::string Line(int line) const;

  // Makes the print file: the title with "\n\r\n\r", lines 0 to the last
  // used one with their line ends, then two line feeds. The file's name, or
  // an empty text when it cannot be made (nothing is left behind).
  std::string WritePrintFile(std::string_view title) const;

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  int lastUsedLine_ = 0;
};

}  // namespace qpt
