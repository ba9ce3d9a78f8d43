// A radio run's progress and messages on standard error, for the batch
// commands: a bar on a terminal; otherwise, as a log would want it, a line
// per step and per tenth of its items. Runs on several ports at once share
// standard error: each line then starts with its port, and there is no bar.
#pragma once

#include <string>
#include <string_view>

#include "link/radio_procedure.h"

namespace qpt {

class TerminalView : public RadioView {
 public:
  // `port` names the port in every message: "COM1 (/dev/ttyS0)". With
  // `tagged`, every line starts with it, and progress comes as lines.
  explicit TerminalView(std::string port, bool tagged = false);
  ~TerminalView() override;
  TerminalView(const TerminalView&) = delete;
  TerminalView& operator=(const TerminalView&) = delete;

  void SetStatus(std::string_view text) override;
  void SetButton(EVENT_CODE) override {}
  void SetPercent(int percent) override;
  void SetValueText(int index, std::string_view text) override;
  void ShowMessage(std::string_view text) override;

 private:
  void Line(std::string_view text);
  void Draw();
  void EndLine();

  bool bar_;
  bool tagged_;
  bool drawn_ = false;
  int percent_ = 0;
  int tenths_ = 0;  // of the current step, the last tenth told
  std::string status_;
  std::string port_;
};

}  // namespace qpt
