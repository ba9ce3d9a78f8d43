#include "forms/network/network_parameters_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Where a column of the form puts its prompts, editors and units.
struct Column {
  int prompt, editor, unit;
};
constexpr Column kContinuous{1, 12, 0};
constexpr Column kTimeShared{0, 24, 0};
constexpr Column kA{1, 9, 15};
constexpr Column kB{28, 35, 40};
constexpr Column kC{54, 60, 66};

// Every editor from level 4.
constexpr E Field(const Column& c, const char* id, int line, int width, std::int16_t help,
                  const char* prompt = nullptr, const char* unit = nullptr) {
  return E{.kind = E::kField, .text = id, .column = c.editor, .line = line, .width = width,
           .help = help, .level = 4, .prompt = prompt, .promptColumn = c.prompt,
           .prompt2 = unit, .prompt2Column = c.unit};
}

constexpr std::array kLayout{
    E{.kind = E::kPrompt, .text = "Continuous  Time-shared", .column = 9, .line = 0,
      .width = 23},
    Field(kContinuous, "nc1C", 1, 3, 114, "NC1"),
    Field(kTimeShared, "nc1T", 1, 3, 115),
    Field(kContinuous, "nc2C", 2, 3, 116, "NC2"),
    Field(kTimeShared, "nc2T", 2, 3, 117),
    Field(kContinuous, "nvC", 3, 2, 118, "NV"),
    Field(kTimeShared, "nvT", 3, 2, 119),
    Field(kContinuous, "nx1C", 4, 3, 120, "NX1"),
    Field(kTimeShared, "nx1T", 4, 3, 121),
    Field(kContinuous, "nx2C", 5, 3, 122, "NX2"),
    Field(kTimeShared, "nx2T", 5, 3, 123),
    Field(kA, "nz1", 7, 3, 124, "NZ1"),
    Field(kB, "nd1", 7, 1, 127, "ND1"),
    Field(kC, "ni", 7, 3, 130, "NI"),
    Field(kA, "nz2", 8, 3, 125, "NZ2"),
    Field(kB, "nd2", 8, 1, 128, "ND2"),
    Field(kC, "ne", 8, 3, 131, "NE"),
    Field(kA, "nt", 9, 4, 126, "NT"),
    Field(kB, "nw", 9, 2, 129, "NW"),
    Field(kC, "nr", 9, 3, 132, "NR"),
    Field(kA, "tc", 11, 3, 133, "TC", "sec"),
    Field(kB, "ts", 11, 2, 137, "TS", "sec"),
    Field(kC, "tp", 11, 3, 141, "TP", "sec"),
    Field(kA, "td", 12, 2, 134, "TD", "min"),
    Field(kB, "tt", 12, 2, 138, "TT", "sec"),
    Field(kC, "tw", 12, 3, 143, "TW", "sec"),
    Field(kA, "tj", 13, 2, 135, "TJ", "sec"),
    Field(kB, "ta", 13, 3, 139, "TA", "sec"),
    Field(kC, "ti", 13, 3, 144, "TI", "sec"),
    Field(kA, "tn", 14, 2, 136, "TN", "sec"),
    Field(kB, "tb", 14, 3, 140, "TB", "sec"),
};

}  // namespace

NETWORK_PARAMETERS_FORM::NETWORK_PARAMETERS_FORM()
    : EDIT_FORM(kFormNetworkParameters, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateNetworkParametersForm() {
  return std::make_unique<NETWORK_PARAMETERS_FORM>();
}

std::span<const FORM_ELEMENT> NetworkParametersFormLayout() { return kLayout; }

}  // namespace qpt
