// The "Unit - Conventional Channels" form (Edit menu, command 11005): the
// hookswitch monitor and transmit inhibit options, and up to 10
// conventional channels with their access numbers, frequencies, power and
// signalling.
#pragma once

#include <memory>

#include "forms/edit_form.h"

namespace qpt {

class CONVENTIONAL_CHANNEL_FORM : public EDIT_FORM {
 public:
  CONVENTIONAL_CHANNEL_FORM();
};

std::unique_ptr<EDIT_FORM> CreateConventionalChannelForm();

}  // namespace qpt
