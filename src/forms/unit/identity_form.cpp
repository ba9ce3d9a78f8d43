#include "forms/unit/identity_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

// An own group address per row: a fleet group number, or prefix / ident.
constexpr std::array kGroupAddress{
    M{.identifier = "ownGpAdr_number", .column = 1, .width = 3, .help = 14},
    M{.identifier = "ownGpAdr_prefix", .column = 13, .width = 3, .help = 15},
    M{.identifier = "ownGpAdr_ident", .column = 20, .width = 4, .help = 16, .prompt = "/",
      .promptColumn = 18},
};

constexpr std::array kLayout{
    E{.kind = E::kField, .text = "ownIndNum", .column = 29, .line = 1, .width = 3, .help = 13,
      .prompt = "Own Individual Number", .promptColumn = 3},
    E{.kind = E::kPrompt, .text = "Number or  Prefix/Ident (MPT1327 Format)", .column = 29,
      .line = 3, .width = 40},
    E{.kind = E::kPrompt, .text = "Own Group Address 1", .column = 3, .line = 4, .width = 20},
    E{.kind = E::kPrompt, .text = "Own Group Address 2", .column = 3, .line = 5, .width = 20},
    E{.kind = E::kPrompt, .text = "Own Group Address 3", .column = 3, .line = 6, .width = 20},
    E{.kind = E::kPrompt, .text = "Own Group Address 4", .column = 3, .line = 7, .width = 20},
    E{.kind = E::kRowGroup, .text = "ownGpAdr", .column = 28, .line = 4, .width = 30,
      .height = 5, .members = kGroupAddress},
    E{.kind = E::kField, .text = "ctrlCat", .column = 29, .line = 9, .width = 0, .help = 17,
      .prompt = "Control Category", .promptColumn = 3},
    E{.kind = E::kField, .text = "radioIsADesp", .column = 29, .line = 11, .width = 0,
      .help = 18, .prompt = "Radio is a Despatcher", .promptColumn = 3},
    E{.kind = E::kField, .text = "qSize", .column = 29, .line = 12, .width = 2, .help = 19,
      .prompt = "Call Queue Size", .promptColumn = 3},
    E{.kind = E::kField, .text = "numRngForIndCallsLowVal", .column = 39, .line = 14,
      .width = 3, .help = 20, .prompt = "Number Range For Individual Calls", .promptColumn = 3},
    E{.kind = E::kField, .text = "numRngForIndCallsHighVal", .column = 53, .line = 14,
      .width = 3, .help = 20, .prompt = "-", .promptColumn = 47},
    E{.kind = E::kField, .text = "numRngForGpCallsLowVal", .column = 39, .line = 15, .width = 3,
      .help = 21, .prompt = "Number Range For Group Calls", .promptColumn = 3},
    E{.kind = E::kField, .text = "numRngForGpCallsHighVal", .column = 53, .line = 15,
      .width = 3, .help = 21, .prompt = "-", .promptColumn = 47},
};

}  // namespace

IDENTITY_FORM::IDENTITY_FORM()
    : EDIT_FORM(kFormUnitIdentity, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateIdentityForm() { return std::make_unique<IDENTITY_FORM>(); }

std::span<const FORM_ELEMENT> IdentityFormLayout() { return kLayout; }

}  // namespace qpt
