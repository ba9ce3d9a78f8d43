#include "forms/network/hunt_parameters_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

// Every editor from level 4; the row groups from level 0.
constexpr std::array kHuntChannel{
    M{.identifier = "normHuntChan_chan", .column = 4, .width = 4, .help = 148, .level = 4},
    M{.identifier = "normHuntChan_cont", .column = 13, .width = 0, .help = 149, .level = 4},
};

constexpr std::array kNonApplicable{
    M{.identifier = "nonApplChanNum_from", .column = 3, .width = 4, .help = 150, .level = 4},
    M{.identifier = "nonApplChanNum_to", .column = 15, .width = 4, .help = 151, .level = 4},
};

constexpr std::array kLayout{
    E{.kind = E::kField, .text = "revalHunt", .column = 40, .line = 1, .width = 0, .help = 145,
      .level = 4, .prompt = "Revalidation Hunt", .promptColumn = 3},
    E{.kind = E::kField, .text = "revalSmplIntvlMin", .column = 40, .line = 2, .width = 2,
      .help = 146, .level = 4, .prompt = "Revalidation Sampling Interval", .promptColumn = 3,
      .prompt2 = "m", .prompt2Column = 44},
    E{.kind = E::kField, .text = "revalSmplIntvlSec", .column = 48, .line = 2, .width = 2,
      .help = 146, .level = 4, .prompt = "s", .promptColumn = 52},
    E{.kind = E::kField, .text = "compHunt", .column = 40, .line = 4, .width = 0, .help = 147,
      .level = 4, .prompt = "Comprehensive Hunt", .promptColumn = 3},
    E{.kind = E::kTextBlock,
      .text = "  Normal Hunt Channels\n(Maximum of 32 channels)\n   Channel      Type",
      .column = 2, .line = 6, .width = 30, .height = 3},
    E{.kind = E::kRowGroup, .text = "normHuntChan", .column = 2, .line = 10, .width = 32,
      .height = 10, .members = kHuntChannel},
    E{.kind = E::kTextBlock,
      .text = "Non Applicable Channels\nMaximum of 10 blocks)\n   From         To",
      .column = 50, .line = 6, .width = 25, .height = 3},
    E{.kind = E::kRowGroup, .text = "nonApplChanNum", .column = 50, .line = 10, .width = 27,
      .height = 10, .members = kNonApplicable},
};

}  // namespace

HUNT_PARAMETERS_FORM::HUNT_PARAMETERS_FORM() : EDIT_FORM(kFormHuntParameters, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateHuntParametersForm() {
  return std::make_unique<HUNT_PARAMETERS_FORM>();
}

std::span<const FORM_ELEMENT> HuntParametersFormLayout() { return kLayout; }

}  // namespace qpt
