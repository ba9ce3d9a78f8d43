#include "utility/help_window.h"

#include "fields/field_list.h"
#include "forms/form_window.h"
#include "state/state.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/palette.h"

namespace qpt {

namespace {

std::vector<UI_SYSTEM_BUTTON::ITEM> HelpSystemItems() {
  return {{"&Close", S_CLOSE}, {"", 0}, {"Ma&ximize", S_MAXIMIZE}, {"&Restore", S_RESTORE}};
}

// The help window's frame has no Print menu and no closing validation; its
// text always fills the client area, maximised or not.
class HELP_FORM : public FORM_WINDOW {
 public:
  HELP_FORM()
      : FORM_WINDOW(0, "", FORM_HELP, HELP_WINDOW::kLeft, HELP_WINDOW::kTop, HELP_WINDOW::kWidth,
                    HELP_WINDOW::kHeight) {
    advanced |= WOAF_NO_DESTROY;
  }

  // Taken off the screen: closing, for one pass of the main loop, wherever
  // it was closed. Closed inside a message box's own loop, no close event
  // reaches the main loop, and help would otherwise stay open for the
  // editors, which then take no value.
  EVENT_CODE Event(const UI_EVENT& event) override {
    if (event.type == S_HIDE && helpState == 2) helpState = 1;
    return FORM_WINDOW::Event(event);
  }

  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override {
    FitText();
    FORM_WINDOW::Draw(canvas, area);
  }

  void FitText() {
    const UI_REGION client = ClientRegion();
    if (text == nullptr || client.Width() <= 0 || client.Height() <= 0) return;
    text->region = {0, 0, client.Width() - 1, client.Height() - 1};
  }

  UI_TEXT* text = nullptr;
};

HELP_FORM& Form(FORM_WINDOW& window) { return static_cast<HELP_FORM&>(window); }

}  // namespace

HELP_WINDOW::HELP_WINDOW(std::string helpFileName, const FIELD_LIST& fields,
                         std::int16_t defaultTopic, UI_WINDOW_MANAGER& windowManager)
    : fields_(fields),
      defaultTopic_(defaultTopic),
      windowManager_(windowManager),
      index_(std::move(helpFileName)),
      window_(std::make_unique<HELP_FORM>()) {
  window_->Make<UI_BORDER>();
  window_->Make<UI_MAXIMIZE_BUTTON>();
  window_->Make<UI_SYSTEM_BUTTON>(HelpSystemItems());
  title_ = window_->Make<UI_TITLE>(kNoHelpTitle);
  ShowText(kNoHelpText);
  windowManager_.helpSystem = this;
}

HELP_WINDOW::~HELP_WINDOW() {
  if (windowManager_.helpSystem == this) windowManager_.helpSystem = nullptr;
  if (windowManager_.Contains(window_.get())) windowManager_.Subtract(window_.get());
}

std::string HELP_WINDOW::Title() const { return title_->Text(); }
std::string HELP_WINDOW::Text() const { return text_->Text(); }

// A new read-only text field with a scroll bar takes the old one's place.
void HELP_WINDOW::ShowText(std::string text) {
  if (text_ != nullptr) window_->Subtract(text_);
  auto field = std::make_unique<UI_TEXT>(0, 0, 1, 1, std::move(text), -1, WOF_VIEW_ONLY);
  field->scrollBar = true;
  text_ = static_cast<UI_TEXT*>(window_->Add(std::move(field)));
  Form(*window_).text = text_;
  Form(*window_).FitText();
  window_->SetCurrent(text_);  // the arrow keys scroll it
}

void HELP_WINDOW::DisplayHelp(UI_WINDOW_MANAGER& windowManager, std::int16_t helpContext) {
  if (index_.FileName().empty()) return;
  helpState = 2;
  // Messages of the macros come up while the form asked about is still in
  // front, so its current row and editor are what the macros read.
  HELP_PAGE page = HelpPage(index_, helpContext, fields_, defaultTopic_);
  title_->SetText(std::move(page.title));
  ShowText(std::move(page.text));
  window_->SetPalette(HelpPalette());
  windowManager.Add(window_.get());
  Form(*window_).FitText();
  windowManager.Draw();
}

}  // namespace qpt
