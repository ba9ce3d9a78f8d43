#include "forms/network/network_identity_form.h"

#include <array>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

using E = FORM_ELEMENT;

// Prompts at column 4, editors at column 51, every editor from level 4. The
// double blanks of "SIL  Field" and "Pressel On  Messages" line the texts up.
constexpr E Line(const char* id, int line, int width, std::int16_t help, const char* prompt) {
  return E{.kind = E::kField, .text = id, .column = 51, .line = line, .width = width,
           .help = help, .level = 4, .prompt = prompt, .promptColumn = 4};
}

constexpr std::array kLayout{
    Line("ntType", 1, 0, 107, "Network Type"),
    Line("ntIdentCode", 2, 3, 108, "Network Identity Code"),
    Line("areaFldLen", 4, 1, 109, "Area Field Length (LA)"),
    Line("zoneFldLen", 5, 1, 110, "Zone Field Length (LZ)"),
    Line("silFldLen", 6, 1, 111, "SIL  Field Length (LSIL)"),
    Line("numPresselOnMsg", 8, 1, 112, "Number of Pressel On  Messages (NPON)"),
    Line("numPresselOffMsg", 9, 1, 113, "Number of Pressel Off Messages (NPOFF)"),
};

}  // namespace

NETWORK_IDENTITY_FORM::NETWORK_IDENTITY_FORM() : EDIT_FORM(kFormNetworkIdentity, kLayout) {}

std::unique_ptr<EDIT_FORM> CreateNetworkIdentityForm() {
  return std::make_unique<NETWORK_IDENTITY_FORM>();
}

std::span<const FORM_ELEMENT> NetworkIdentityFormLayout() { return kLayout; }

}  // namespace qpt
