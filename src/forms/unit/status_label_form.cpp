#include "forms/unit/status_label_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

constexpr std::array kStatus{
    M{.identifier = "statLabels_no", .column = 3, .width = 2, .help = 162},
    M{.identifier = "statLabels_msg", .column = 13, .width = 8, .help = 163},
};

constexpr std::array kLayout{
    E{.kind = E::kTextBlock, .text = "   Status    \n   Value     Labels", .column = 25,
      .line = 1, .width = 25, .height = 2},
    E{.kind = E::kRowGroup, .text = "statLabels", .column = 25, .line = 4, .width = 27,
      .height = 15, .members = kStatus},
};

}  // namespace

STATUS_LABEL_FORM::STATUS_LABEL_FORM() : EDIT_FORM(kFormStatusLabels, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateStatusLabelForm() {
  return std::make_unique<STATUS_LABEL_FORM>();
}

std::span<const FORM_ELEMENT> StatusLabelFormLayout() { return kLayout; }

}  // namespace qpt
