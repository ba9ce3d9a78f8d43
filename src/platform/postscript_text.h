// Plain text as a PostScript document, a piece at a time: what a print file
// becomes on its way to a CUPS queue, so that every printer driver takes it
// and a PDF printer keeps the text searchable. Lines of fixed-width Courier,
// 64 to a page (fits A4 and Letter); a line feed ends a line, a form feed a
// page, carriage returns are dropped; bytes are Latin-1.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qpt::platform {

class TEXT_TO_POSTSCRIPT {
 public:
  static constexpr int kLinesPerPage = 64;

  explicit TEXT_TO_POSTSCRIPT(std::string_view title);
  // The PostScript for more text; the document's header comes first.
  std::string Feed(std::span<const char> text);
  // The rest: the last line and page, and the trailer.
  std::string Finish();
  int Pages() const { return pages_; }

 private:
  void Start(std::string& out);
  void EndLine(std::string& out);
  void EndPage(std::string& out);

  std::string title_;
  std::string line_;
  bool started_ = false;
  bool pageOpen_ = false;
  int linesOnPage_ = 0;
  int pages_ = 0;
};

}  // namespace qpt::platform
