// Rules of the "Unit - Acquisition Data" form: acquisition authorisations by
// full, area or zone code, the NDD preference entries and the home zone. The
// widths of area and zone codes are the field lengths of the network
// identity, so each code is bounded by what its field length can hold.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kZoneNotValidMessage =
    "ZONE is not a valid selection because \t\t\t\t\t\t\t\t\t\t\t ZONE FIELD LENGTH is "
    "currently defined as zero in the 'Network - Identity' \t\t\t\t\t\t\t\t\t\t\t form.";
inline constexpr std::string_view kAreaNotValidMessage =
    "AREA is not a valid selection because \t\t\t\t\t\t\t\t\t\t\t  AREA FIELD LENGTH is "
    "currently defined as zero in the 'Network - Identity' \t\t\t\t\t\t\t\t\t\t\t  form.";

// What the network identity gives the acquisition codes.
struct AcquisitionNetwork {
  std::int32_t areaFieldLength = 0;  // `areaFldLen`
  std::int32_t zoneFieldLength = 0;  // `zoneFldLen`
  bool regional = false;             // `ntType` is "Regional"
  bool national = false;             // `ntType` is "National"
};

// Largest code of an authorisation of type `type` ("Full", "Area", "Zone").
std::int32_t AcquisitionCodeUpper(std::string_view type, const AcquisitionNetwork& network);

// Largest NDD field length: 9 in a national network, else 4.
std::int32_t NddFieldLengthUpper(const AcquisitionNetwork& network);

std::span<const FormRule> AcquisitionRules();

}  // namespace qpt
