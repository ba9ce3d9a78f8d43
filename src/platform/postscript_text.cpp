#include "platform/postscript_text.h"

#include <cstdio>

namespace qpt::platform {

namespace {

// Courier in Latin-1, with ASCII's hyphen and quotes where PostScript's
// Latin-1 encoding has a minus sign and typographic quotes; a page starts 40 points below the top of whatever
// paper the printer has; lines 11 points apart.
constexpr const char* kProlog =
    "%%BeginProlog\n"
    "/QptFont /Courier findfont dup length dict begin\n"
    "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
    "  /Encoding ISOLatin1Encoding 256 array copy\n"
    "  dup 39 /quotesingle put dup 45 /hyphen put dup 96 /grave put def\n"
    "  currentdict end definefont pop\n"
    "/P { /QptFont findfont 10 scalefont setfont\n"
    "     /Y currentpagedevice /PageSize get 1 get 50 sub def } bind def\n"
    "/L { 40 Y moveto show /Y Y 11 sub def } bind def\n"
    "/B { /Y Y 11 sub def } bind def\n"
    "%%EndProlog\n";

// A title fit for a comment line.
std::string CommentText(std::string_view text) {
  std::string out;
  for (char c : text) out += (static_cast<unsigned char>(c) < 32) ? ' ' : c;
  return out;
}

void AppendString(std::string& out, std::string_view text) {
  out += '(';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32 || byte > 126) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += c;
    }
  }
  out += ')';
}

}  // namespace

TEXT_TO_POSTSCRIPT::TEXT_TO_POSTSCRIPT(std::string_view title) : title_(CommentText(title)) {}

void TEXT_TO_POSTSCRIPT::Start(std::string& out) {
  if (started_) return;
  started_ = true;
  out += "%!PS-Adobe-3.0\n%%Title: " + title_ +
         "\n%%Creator: QPT\n%%Pages: (atend)\n%%DocumentNeededResources: font Courier\n"
         "%%EndComments\n";
  out += kProlog;
}

void TEXT_TO_POSTSCRIPT::EndLine(std::string& out) {
  if (pageOpen_ && linesOnPage_ == kLinesPerPage) EndPage(out);
  if (!pageOpen_) {
    ++pages_;
    pageOpen_ = true;
    linesOnPage_ = 0;
    out += "%%Page: " + std::to_string(pages_) + " " + std::to_string(pages_) + "\nP\n";
  }
  if (line_.empty()) {
    out += "B\n";
  } else {
    AppendString(out, line_);
    out += " L\n";
  }
  line_.clear();
  ++linesOnPage_;
}

void TEXT_TO_POSTSCRIPT::EndPage(std::string& out) {
  if (!pageOpen_) return;
  out += "showpage\n";
  pageOpen_ = false;
}

std::string TEXT_TO_POSTSCRIPT::Feed(std::span<const char> text) {
  std::string out;
  Start(out);
  for (char c : text) {
    if (c == '\n') {
      EndLine(out);
    } else if (c == '\f') {
      if (!line_.empty()) EndLine(out);
      EndPage(out);
    } else if (c != '\r') {
      line_ += c;
    }
  }
  return out;
}

std::string TEXT_TO_POSTSCRIPT::Finish() {
  std::string out;
  Start(out);
  if (!line_.empty() || pages_ == 0) EndLine(out);
  EndPage(out);
  out += "%%Trailer\n%%Pages: " + std::to_string(pages_) + "\n%%EOF\n";
  return out;
}

}  // namespace qpt::platform
