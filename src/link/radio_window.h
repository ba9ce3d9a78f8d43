// RADIO_WINDOW: the small modal window of a radio read or program run. It
// shows the radio's type and versions, a status text, a progress bar and a
// button that turns from Cancel to Retry or Done; the run itself is the
// RadioProcedure it holds, which it feeds with its events. A program run is
// made safe as the settings say (InteractiveSafety), and traced to the TRACE
// file when one is set.
#pragma once

#include <array>
#include <memory>

#include "forms/form_window.h"
#include "link/radio_procedure.h"

namespace qpt {

class MAPLIST;
class PROGRESS_BAR;
class UI_BUTTON;
class UI_STATUS_LINE;
class UI_STRING;
class UI_WINDOW_MANAGER;

inline constexpr std::int16_t kRadioWindowHelp = 3;

class RADIO_WINDOW : public FORM_WINDOW, private RadioView {
 public:
  // command: kCmdRead or kCmdProgram. The port comes from COMPORT.
  RADIO_WINDOW(MAPLIST& map, EVENT_CODE command, UI_EVENT_MANAGER& events,
               RadioProcedure::PortCheck portInUse = {});

  EVENT_CODE Event(const UI_EVENT& event) override;

  const RadioProcedure& Procedure() const { return procedure_; }
  // For tests: the button, the bar, the status line and the value texts.
  const UI_BUTTON& Button() const { return *button_; }
  const PROGRESS_BAR& Bar() const { return *bar_; }
  const UI_STATUS_LINE& Status() const { return *status_; }
  std::string ValueText(int index) const;

 protected:
  EVENT_CODE WindowEvent(const UI_EVENT& event, EVENT_CODE ccode) override;

 private:
  void SetStatus(std::string_view text) override;
  void SetButton(EVENT_CODE code) override;
  void SetPercent(int percent) override;
  void SetValueText(int index, std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  bool Ask(std::string_view question, EVENT_CODE yes, EVENT_CODE no) override;
  void ShowPort();

  UI_BUTTON* button_ = nullptr;
  UI_STATUS_LINE* status_ = nullptr;
  PROGRESS_BAR* bar_ = nullptr;
  std::array<UI_STRING*, 4> values_{};
  UI_STRING* portText_ = nullptr;
  RadioProcedure procedure_;
};

// Radio > Read (kCmdRead) and Radio > Program without validation
// (kCmdProgram): opens the radio window over the others. Adds the link
// device IO_MSG to the event manager if start-up has not.
void OpenRadioWindow(UI_WINDOW_MANAGER& windowManager, MAPLIST& map, EVENT_CODE command);

}  // namespace qpt
