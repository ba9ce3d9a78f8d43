#include "utility/colour_window.h"

#include <array>

#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/list.h"
#include "toolkit/menu.h"

namespace qpt {

namespace {

constexpr std::array<const char*, 6> kSampleEntries{"Alpha", "Bravo", "Charlie",
                                                    "Delta", "Echo",  "Foxtrot"};

std::string ReadPaletteName(const char* key) {
  std::string name;
  ReadSetting(key, name, kPaletteNameLength, kDefaultPalette);
  return name;
}

// The sample window: every kind of object in the colours of the moment.
std::unique_ptr<UI_WINDOW> MakeSampleWindow(int width, int height) {
  auto sample = std::make_unique<UI_WINDOW>(0, 0, width, height);
  sample->Make<UI_BORDER>();
  // A sample only: its menu does nothing to the windows around it.
  sample->Make<UI_SYSTEM_BUTTON>(std::vector<UI_SYSTEM_BUTTON::ITEM>{{"&Move", 0}, {"&Close", 0}});
  sample->Make<UI_TITLE>("Sample Window");
  UI_PULLDOWN_ITEM* click = sample->Make<UI_PULLDOWN_MENU>()->Add("Click~Here");
  click->Add("Option~1", 0);
  click->Add("Option~2", 0);
  click->Add("Option~3", 0, WOF_NON_SELECTABLE);
  sample->Make<UI_STRING>(8, 1, 11, "Selectable");
  sample->Make<UI_STRING>(20, 1, 16, "Non Selectable", -1, WOF_NON_SELECTABLE);
  sample->Make<UI_BUTTON>(38, 1, 9, "Clic~k");
  auto* combo = sample->Make<UI_COMBO_BOX>(1, 3, 20, 6);
  auto* list = sample->Make<UI_VLIST>(25, 3, 22, 3);
  for (const char* entry : kSampleEntries) {
    combo->AddEntry(entry);
    list->Add(std::make_unique<UI_STRING>(0, 0, 20, entry, -1, WOF_VIEW_ONLY));
  }
  combo->Select(0);
  return sample;
}

}  // namespace

COLOUR_WINDOW::COLOUR_WINDOW(const UI_PALETTE& startupWindow, const UI_BACKGROUND& startupBackground)
    : FORM_WINDOW(kColourHelpContext, "Screen Colour Manager", FORM_UTILITY, 7, 2, 70, 16),
      startupWindow_(startupWindow),
      startupBackground_(startupBackground),
      openingWindow_(WindowPalette()),
      openingBackground_(BackgroundPalette()),
      openingScheme_(ReadPaletteName(kKeyForegroundPalette)),
      openingBackgroundName_(ReadPaletteName(kKeyBackgroundPalette)),
      schemeName_(openingScheme_),
      backgroundName_(openingBackgroundName_) {
  if (UI_PULLDOWN_MENU* menu = PrintMenu()) {
    UI_PULLDOWN_ITEM* palette = menu->Add("Pa~lette");
    palette->Add("DEFAULT", kColourDefault);
    for (int i = 0; i < kWindowSchemes; ++i) {
      palette->Add(WindowSchemeName(i), static_cast<EVENT_CODE>(kColourFirstScheme + i));
    }
    UI_PULLDOWN_ITEM* background = menu->Add("~Background");
    for (int i = 0; i < kBackgrounds; ++i) {
      background->Add(qpt::BackgroundName(i), static_cast<EVENT_CODE>(kColourFirstBackground + i));
    }
  }
  sampleArea_ = Make<UI_WINDOW>(1, 1, 50, 12);
  Make<UI_BUTTON>(56, 2, 10, " &OK ", kUtilityOk);
  Make<UI_BUTTON>(56, 4, 10, "&Cancel", kUtilityExit);
  Make<UI_BUTTON>(56, 6, 10, " E&xit ", kColourExit);
  BuildSample();
}

void COLOUR_WINDOW::BuildSample() {
  const bool hadFocus = Current() == sampleArea_;
  sampleArea_->Destroy();
  const UI_REGION& area = sampleArea_->region;
  UI_WINDOW* sample = static_cast<UI_WINDOW*>(
      sampleArea_->Add(MakeSampleWindow(area.Width(), area.Height())));
  if (shown) sample->Event(UI_EVENT(S_CREATE));
  // The focus was in the old sample: it goes to the new one.
  if (hadFocus && shown) MoveFocus(true);
}

// Shows a change: the sample made anew in the new colours, the whole
// screen drawn again.
void COLOUR_WINDOW::Changed(bool rebuildSample) {
  if (rebuildSample) BuildSample();
  Put(UI_EVENT(S_REDISPLAY));
}

void COLOUR_WINDOW::ChooseScheme(int scheme) {
  WindowPalette() = WindowScheme(scheme);
  schemeName_ = WindowSchemeName(scheme);
  Changed(true);
}

void COLOUR_WINDOW::ChooseBackground(int background) {
  BackgroundPalette() = ScreenBackground(background);
  backgroundName_ = qpt::BackgroundName(background);
  Changed(false);
}

void COLOUR_WINDOW::BackToStartup() {
  WindowPalette() = startupWindow_;
  BackgroundPalette() = startupBackground_;
  schemeName_ = backgroundName_ = kDefaultPalette;
  Changed(true);
}

void COLOUR_WINDOW::BackToOpening() {
  WindowPalette() = openingWindow_;
  BackgroundPalette() = openingBackground_;
  schemeName_ = openingScheme_;
  backgroundName_ = openingBackgroundName_;
  Changed(true);
}

void COLOUR_WINDOW::Store() {
  WriteSetting(kKeyForegroundPalette, schemeName_, kPaletteNameLength, "");
  WriteSetting(kKeyBackgroundPalette, backgroundName_, kPaletteNameLength, "");
}

EVENT_CODE COLOUR_WINDOW::Event(const UI_EVENT& event) {
  const EVENT_CODE code = event.type;
  if (code >= kColourFirstScheme && code <= kColourLastScheme) {
    ChooseScheme(code - kColourFirstScheme);
  } else if (code >= kColourFirstBackground && code <= kColourLastBackground) {
    ChooseBackground(code - kColourFirstBackground);
  } else if (code == kColourDefault) {
    BackToStartup();
  } else if (code == kUtilityExit) {
    BackToOpening();
  } else if (code == kUtilityOk) {
    Store();
    UI_EVENT close(S_CLOSE);
    close.data = this;
    Put(close);
  } else if (code == kColourExit) {
    // Undo, then close.
    Put(UI_EVENT(kUtilityExit));
    UI_EVENT close(S_CLOSE);
    close.data = this;
    Put(close);
  } else if (code != kColourIgnored) {
    return FORM_WINDOW::Event(event);
  }
  return code;
}

}  // namespace qpt
