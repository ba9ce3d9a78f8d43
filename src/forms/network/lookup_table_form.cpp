#include "forms/network/lookup_table_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

// The members from level 2; the row group from level 0. The access string
// is computed and locked by its row's rules.
constexpr std::array kOtherFleet{
    M{.identifier = "lookupTable_numPref", .column = 1, .width = 3, .help = 87, .level = 2},
    M{.identifier = "lookupTable_ftNum", .column = 11, .width = 4, .help = 88, .level = 2},
    M{.identifier = "lookupTable_ftType", .column = 21, .width = 0, .help = 89, .level = 2},
    M{.identifier = "lookupTable_highestNumInFt", .column = 39, .width = 3, .help = 159,
      .level = 2},
    M{.identifier = "lookupTable_accessStr", .column = 59, .width = 5, .help = 91, .level = 2},
};

constexpr std::array kLayout{
    E{.kind = E::kTextBlock,
      .text = " Other Fleet Definitions (maximum of 2 definitions)\n"
              " Number    Fleet     Fleet             Highest Number      5 Digit\n"
              " Prefix    Number    Type              in Fleet            Access String",
      .column = 2, .line = 1, .width = 74, .height = 3},
    E{.kind = E::kRowGroup, .text = "lookupTable", .column = 2, .line = 5, .width = 76,
      .height = 3, .members = kOtherFleet},
};

}  // namespace

LOOKUP_TABLE_FORM::LOOKUP_TABLE_FORM() : EDIT_FORM(kFormLookupTable, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateLookupTableForm() {
  return std::make_unique<LOOKUP_TABLE_FORM>();
}

std::span<const FORM_ELEMENT> LookupTableFormLayout() { return kLayout; }

}  // namespace qpt
