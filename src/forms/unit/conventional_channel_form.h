// The "Unit - Conventional Channels" form (Edit menu, command
// kFormConventionalChannels): the hookswitch monitor and transmit inhibit
// options, and up to 10 conventional channels with their access numbers,
// frequencies, power and signalling.
#pragma once

#include <memory>
#include <span>

#include "forms/edit_form.h"

namespace qpt {

class CONVENTIONAL_CHANNEL_FORM : public EDIT_FORM {
 public:
  CONVENTIONAL_CHANNEL_FORM();
};

std::unique_ptr<EDIT_FORM> CreateConventionalChannelForm();
// The layout the form is made from.
std::span<const FORM_ELEMENT> ConventionalChannelFormLayout();

}  // namespace qpt
