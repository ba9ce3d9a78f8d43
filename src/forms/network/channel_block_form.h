// The "Network - Trunked Channel Blocks" form (Edit menu, command
// kFormTrunkedChannelBlocks): up to 30 blocks of consecutive trunked channels,
// each with the receive and transmit frequency of its first channel, the
// spacings and the power.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class CHANNEL_BLOCK_FORM : public EDIT_FORM {
 public:
  CHANNEL_BLOCK_FORM();
};

std::unique_ptr<EDIT_FORM> CreateChannelBlockForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> ChannelBlockFormLayout();

}  // namespace qpt
