#include "link/terminal_view.h"

#include <array>
#include <cstdio>

#include "link/link_events.h"
#include "platform/terminal.h"

namespace qpt {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

TerminalView::TerminalView(std::string port, bool tagged)
    : bar_(!tagged && platform::StandardErrorIsTerminal()), tagged_(tagged), port_(std::move(port)) {}

TerminalView::~TerminalView() { EndLine(); }

void TerminalView::SetStatus(std::string_view text) {
  if (!text.empty() && text != status_) {
    status_ = text;
    tenths_ = 0;
    // No one can press Escape in a batch run: its failure says what it did.
    if (!bar_ && text != StepStatusText(kLinkFailure)) Line(status_);
  }
  Draw();
}

void TerminalView::SetPercent(int percent) {
  percent_ = percent > 100 ? 100 : percent;
  if (percent_ == 0) tenths_ = 0;
  if (!bar_ && percent_ / 10 > tenths_) {
    tenths_ = percent_ / 10;
    Line(status_ + " " + std::to_string(tenths_ * 10) + "%");
  }
  Draw();
}

void TerminalView::SetValueText(int index, std::string_view text) {
  static constexpr std::array<const char*, 4> kLabels{
      "Radio Type:", "Software Version:", "Database Version:", "Dynamic Database Partition:"};
  char line[160];
  std::snprintf(line, sizeof line, "%-28s %.*s", kLabels[static_cast<std::size_t>(index)],
                static_cast<int>(text.size()), text.data());
  Line(line);
}

void TerminalView::ShowMessage(std::string_view text) {
  Line(tagged_ ? std::string(text) : port_ + ": " + std::string(text));
}

void TerminalView::Line(std::string_view text) {
  EndLine();
  if (tagged_) std::fprintf(stderr, "%s: ", port_.c_str());
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void TerminalView::Draw() {
  if (!bar_) return;
  const int filled = percent_ * kBarWidth / 100;
  std::fprintf(stderr, "\r[%-*.*s] %3d%% %-40.40s", kBarWidth, filled,
               "########################################", percent_, status_.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void TerminalView::EndLine() {
  if (drawn_) std::fputc('\n', stderr);
  drawn_ = false;
}

}  // namespace qpt
