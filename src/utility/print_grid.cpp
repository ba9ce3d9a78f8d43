#include "utility/print_grid.h"

#include <unistd.h>

#include <algorithm>

#include "platform/temp_files.h"

namespace qpt {

namespace {

constexpr char kLineEnd[] = "\n\r";

std::string BlankLine() { return std::string(kGridColumns, ' ') + kLineEnd; }

}  // namespace

PRINT_GRID::~PRINT_GRID() {
  if (file_ != nullptr) std::fclose(file_);
  if (!name_.empty()) ::unlink(name_.c_str());
}

bool PRINT_GRID::Open() {
  if (file_ != nullptr) return true;
  lastUsedLine_ = 0;
  file_ = platform::CreateTempFile(name_);
  if (file_ == nullptr) return false;
  const std::string blank = BlankLine();
  for (int line = 0; line < kGridLines; ++line) {
    if (std::fwrite(blank.data(), 1, blank.size(), file_) != blank.size()) {
      std::fclose(file_);
      file_ = nullptr;
      ::unlink(name_.c_str());
      name_.clear();
      return false;
    }
  }
  return true;
}

void PRINT_GRID::Write(int line, int column, std::string_view text, int width) {
  if (file_ == nullptr || line < 0 || line >= kGridLines || column < 0 || column >= kGridColumns) {
    return;
  }
  const std::size_t room = static_cast<std::size_t>(kGridColumns - column);
  const std::size_t count = std::min({text.size(), room, static_cast<std::size_t>(std::max(width, 0))});
  if (std::fseek(file_, static_cast<long>(line) * kGridLineBytes + column, SEEK_SET) == 0) {
    std::fwrite(text.data(), 1, count, file_);
  }
  lastUsedLine_ = std::max(lastUsedLine_, line);
}

std::string PRINT_GRID::Line(int line) const {
  std::string out(kGridColumns, ' ');
  if (file_ == nullptr || line < 0 || line >= kGridLines) return out;
  if (std::fseek(file_, static_cast<long>(line) * kGridLineBytes, SEEK_SET) == 0) {
    const std::size_t n = std::fread(out.data(), 1, out.size(), file_);
    out.resize(n);
  }
  return out;
}

std::string PRINT_GRID::WritePrintFile(std::string_view title) const {
  std::string name;
  std::FILE* out = platform::CreateTempFile(name);
  if (out == nullptr) return {};
  const std::string head = std::string(title.substr(0, kGridColumns)) + "\n\r\n\r";
  bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();
  for (int line = 0; ok && line <= lastUsedLine_; ++line) {
    const std::string text = Line(line) + kLineEnd;
    ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  }
  ok = ok && std::fputs("\n\n", out) >= 0;
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) {
    ::unlink(name.c_str());
    return {};
  }
  return name;
}

}  // namespace qpt
