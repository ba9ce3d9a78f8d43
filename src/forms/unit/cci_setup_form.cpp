#include "forms/unit/cci_setup_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// A port parameter: the prompt at column 5, port A's choice at column 37 and
// port B's at 56, both with the line's help.
constexpr E PortA(const char* id, int line, std::int16_t help, const char* prompt) {
  return E{.kind = E::kField, .text = id, .column = 37, .line = line, .width = 0, .help = help,
           .prompt = prompt, .promptColumn = 5};
}
constexpr E PortB(const char* id, int line, std::int16_t help) {
  return E{.kind = E::kField, .text = id, .column = 56, .line = line, .width = 0, .help = help};
}
// A handshake character: two hexadecimal digits, "hex" after them.
constexpr E Hex(const char* id, int line, std::int16_t help, const char* prompt) {
  return E{.kind = E::kField, .text = id, .column = 37, .line = line, .width = 2, .help = help,
           .prompt = prompt, .promptColumn = 5, .prompt2 = "hex", .prompt2Column = 45};
}

constexpr std::array kLayout{
    E{.kind = E::kPrompt, .text = "Port Parameters                 Port A            Port B",
      .column = 5, .line = 1, .width = 64},
    PortA("baudRate_PortA", 3, 170, "Baud Rate"),
    PortB("baudRate_PortB", 3, 170),
    PortA("bitsPerCharPortA", 4, 164, "Bits Per Character"),
    PortB("bitsPerCharPortB", 4, 164),
    PortA("numStopBitsPortA", 5, 165, "Number of Stop Bits"),
    PortB("numStopBitsPortB", 5, 165),
    PortA("parityPortA", 6, 166, "Parity Type"),
    PortB("parityPortB", 6, 166),
    PortA("handshakingModePortA", 7, 167, "Handshaking Mode"),
    PortB("handshakingModePortB", 7, 167),
    E{.kind = E::kPrompt, .text = "Other Setup", .column = 5, .line = 10, .width = 19},
    Hex("xOn", 12, 168, "XON Character"),
    Hex("xOff", 13, 169, "XOFF Character"),
};

}  // namespace

CCI_SETUP_FORM::CCI_SETUP_FORM() : EDIT_FORM(kFormCciSetup, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateCciSetupForm() { return std::make_unique<CCI_SETUP_FORM>(); }

std::span<const FORM_ELEMENT> CciSetupFormLayout() { return kLayout; }

}  // namespace qpt
