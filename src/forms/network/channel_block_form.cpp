#include "forms/network/channel_block_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

// Every editor from level 4; the row group from level 0.
constexpr std::array kBlock{
    M{.identifier = "trunkChanBlk_chanStart", .column = 1, .width = 4, .help = 152, .level = 4},
    M{.identifier = "trunkChanBlk_chanStop", .column = 8, .width = 4, .help = 153, .level = 4},
    M{.identifier = "trunkChanBlk_rxFreq", .column = 17, .width = 9, .help = 154, .level = 4},
    M{.identifier = "trunkChanBlk_rxSpacing", .column = 29, .width = 5, .help = 155, .level = 4},
    M{.identifier = "trunkChanBlk_txFreq", .column = 40, .width = 9, .help = 156, .level = 4},
    M{.identifier = "trunkChanBlk_txSpacing", .column = 52, .width = 5, .help = 157, .level = 4},
    M{.identifier = "trunkChanBlk_txPower", .column = 61, .width = 0, .help = 158, .level = 4},
};

constexpr std::array kLayout{
    E{.kind = E::kTextBlock,
      .text = "                        (maximum of 30 blocks)\n"
              "   CHANNEL              RECEIVER               TRANSMITTER\n"
              " Start  Stop     Frequency   Spacing    Frequency   Spacing   Power\n"
              "                   MHz         KHz        MHz         KHz",
      .column = 2, .line = 1, .width = 71, .height = 4},
    E{.kind = E::kRowGroup, .text = "trunkChanBlk", .column = 2, .line = 5, .width = 73,
      .height = 15, .members = kBlock},
};

}  // namespace

CHANNEL_BLOCK_FORM::CHANNEL_BLOCK_FORM() : EDIT_FORM(kFormTrunkedChannelBlocks, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateChannelBlockForm() {
  return std::make_unique<CHANNEL_BLOCK_FORM>();
}

std::span<const FORM_ELEMENT> ChannelBlockFormLayout() { return kLayout; }

}  // namespace qpt
