#include "forms/unit/conventional_channel_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

// Every editor from level 2; the row group itself from level 0.
constexpr std::array kChannel{
    M{.identifier = "convChan_accessNum", .column = 4, .width = 3, .help = 32, .level = 2},
    M{.identifier = "convChan_rxFreq", .column = 19, .width = 9, .help = 33, .level = 2},
    M{.identifier = "convChan_txFreq", .column = 34, .width = 9, .help = 34, .level = 2},
    M{.identifier = "convChan_txPower", .column = 46, .width = 0, .help = 35, .level = 2},
    M{.identifier = "convChan_siglng", .column = 58, .width = 0, .help = 36, .level = 2},
};

constexpr std::array kLayout{
    E{.kind = E::kField, .text = "hookswitchMon", .column = 40, .line = 1, .width = 0,
      .help = 30, .level = 2, .prompt = "Hookswitch Monitor", .promptColumn = 4},
    E{.kind = E::kField, .text = "txInhibitOnBusy", .column = 40, .line = 2, .width = 0,
      .help = 31, .level = 2, .prompt = "Tx Inhibit On Busy", .promptColumn = 4},
    E{.kind = E::kTextBlock,
      .text = "          Conventional Channels (Maximum of 10 definitions)\n"
              "Access Number    Rx Frequency  Tx Frequency  Tx Power  Signalling\n"
              " (101 - 110)          MHz           MHz",
      .column = 4, .line = 4, .width = 70, .height = 3},
    E{.kind = E::kRowGroup, .text = "convChan", .column = 4, .line = 8, .width = 72,
      .height = 11, .members = kChannel},
};

}  // namespace

CONVENTIONAL_CHANNEL_FORM::CONVENTIONAL_CHANNEL_FORM()
    : EDIT_FORM(kFormConventionalChannels, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateConventionalChannelForm() {
  return std::make_unique<CONVENTIONAL_CHANNEL_FORM>();
}

std::span<const FORM_ELEMENT> ConventionalChannelFormLayout() { return kLayout; }

}  // namespace qpt
