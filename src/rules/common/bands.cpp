#include "rules/common/bands.h"

#include <array>

namespace qpt {

namespace {

struct RadioTypeBand {
  std::int32_t code;
  BandEdges edges;
};

// One row per `radioType` choice.
constexpr std::array<RadioTypeBand, 6> kBands{{
    {34, {66'000'000, 88'000'000}},
    {35, {136'000'000, 174'000'000}},
    {36, {175'000'000, 235'000'000}},
    {37, {400'000'000, 470'000'000}},
    {38, {450'000'000, 520'000'000}},
    {39, {330'000'000, 360'000'000}},
}};

}  // namespace

std::optional<BandEdges> BandOfRadioTypeCode(std::int32_t code) {
  for (const RadioTypeBand& row : kBands) {
    if (row.code == code) return row.edges;
  }
  return std::nullopt;
}

bool OnChannelRaster(std::int32_t hz) { return hz % 5000 == 0 || hz % 6250 == 0; }

}  // namespace qpt
