#include "rules/unit/acquisition_rules.h"

#include <array>

#include "rules/common/bit_widths.h"
#include "rules/common/field_access.h"

namespace qpt {

std::int32_t AcquisitionCodeUpper(std::string_view type, const AcquisitionNetwork& network) {
  if (type == "Zone") return LargestInBits(network.zoneFieldLength);
  if (type == "Area") return LargestInBits(network.areaFieldLength);
  return network.regional ? 15 : 511;
}

std::int32_t NddFieldLengthUpper(const AcquisitionNetwork& network) {
  return network.national ? 9 : 4;
}

namespace {

AcquisitionNetwork Network() {
  const std::string type = ChoiceText("ntType");
  return {.areaFieldLength = StoredValue("areaFldLen"),
          .zoneFieldLength = StoredValue("zoneFldLen"),
          .regional = type == "Regional",
          .national = type == "National"};
}

std::string TypeOfRow() { return ChoiceText("acqAuthrn_type", CurrentRowOf("acqAuthrn")); }

// An area or zone authorisation needs a field length to hold its code.
EVENT_CODE TypeCheck() {
  const std::string type = TypeOfRow();
  const AcquisitionNetwork network = Network();
  if (type == "Zone" && network.zoneFieldLength == 0) {
    FieldMessage("acqAuthrn_type", kZoneNotValidMessage);
    return S_ERROR;
  }
  if (type == "Area" && network.areaFieldLength == 0) {
    FieldMessage("acqAuthrn_type", kAreaNotValidMessage);
    return S_ERROR;
  }
  return 0;
}

std::int32_t CodeUpper() { return AcquisitionCodeUpper(TypeOfRow(), Network()); }

std::int32_t FieldLengthUpper() { return NddFieldLengthUpper(Network()); }

std::int32_t PreferenceValueUpper() {
  return LargestInBits(StoredValue("nddPrefData_fldLen", CurrentRowOf("nddPrefData")));
}

std::int32_t HomeZoneUpper() { return LargestInBits(StoredValue("zoneFldLen")); }

}  // namespace

std::span<const FormRule> AcquisitionRules() {
  static constexpr std::array<FormRule, 5> kRules{{
      {.identifier = "acqAuthrn_type", .check = TypeCheck},
      {.identifier = "acqAuthrn_code", .upper = CodeUpper},
      {.identifier = "nddPrefData_fldLen", .upper = FieldLengthUpper},
      {.identifier = "nddPrefData_value", .upper = PreferenceValueUpper},
      {.identifier = "homeZone", .upper = HomeZoneUpper},
  }};
  return kRules;
}

}  // namespace qpt
