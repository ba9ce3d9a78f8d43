#include "forms/unit/preset_call_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

constexpr std::array kPresetCall{
    M{.identifier = "presetNum_num", .column = 3, .width = 2, .help = 27},
    M{.identifier = "presetNum_label", .column = 17, .width = 8, .help = 28},
    M{.identifier = "presetNum_callStr", .column = 30, .width = 31, .help = 29},
};

constexpr std::array kLayout{
    E{.kind = E::kField, .text = "despButtonCallStr", .column = 31, .line = 1, .width = 31,
      .help = 26, .prompt = "DESP Button Call String", .promptColumn = 4},
    E{.kind = E::kTextBlock,
      .text = " Preset Call numbers (maximum of 100 definitions)\n"
              " Preset Number      Label            Call String",
      .column = 3, .line = 3, .width = 66, .height = 2},
    E{.kind = E::kRowGroup, .text = "presetNum", .column = 3, .line = 6, .width = 68,
      .height = 13, .members = kPresetCall},
};

}  // namespace

PRESET_CALL_FORM::PRESET_CALL_FORM() : EDIT_FORM(kFormPresetCalls, kLayout) {}

std::unique_ptr<EDIT_FORM> CreatePresetCallForm() { return std::make_unique<PRESET_CALL_FORM>(); }

std::span<const FORM_ELEMENT> PresetCallFormLayout() { return kLayout; }

}  // namespace qpt
