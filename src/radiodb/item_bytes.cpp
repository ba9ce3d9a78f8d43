#include "radiodb/item_bytes.h"

namespace qpt {

std::uint16_t GetWord(const RADIO_ITEM& item, int offset) {
  return static_cast<std::uint16_t>(item.GetData(offset) << 8 | item.GetData(offset + 1));
}

void OrWord(RADIO_ITEM& item, int offset, std::uint32_t word) {
  item.OrData(offset, static_cast<std::uint8_t>(word >> 8));
  item.OrData(offset + 1, static_cast<std::uint8_t>(word));
}

void SetWord(RADIO_ITEM& item, int offset, std::uint32_t word) {
  item.SetData(offset, static_cast<std::uint8_t>(word >> 8));
  item.SetData(offset + 1, static_cast<std::uint8_t>(word));
}

std::int32_t ChannelStep(std::int32_t frequency) {
  return frequency % kStep6k25 == 0 ? kStep6k25 : kStep5k;
}

std::int32_t ChannelStep(std::int32_t frequency, std::int32_t spacing) {
  return frequency % kStep6k25 == 0 && spacing % kStep6k25 == 0 ? kStep6k25 : kStep5k;
}

std::uint32_t StepCount(std::int32_t frequency, std::int32_t step, std::int32_t offset) {
  if (frequency == 0) return 0;
  const std::int64_t shifted = std::int64_t{frequency} + offset;
  return static_cast<std::uint32_t>(shifted / step) & 0x1FFFFu;
}

std::int32_t CountFrequency(std::uint32_t count, std::int32_t step, std::int32_t offset) {
  if (count == 0) return 0;
  return static_cast<std::int32_t>(std::int64_t{count} * step - offset);
}

bool IsHarmonic(std::int64_t frequency) {
  constexpr std::int64_t kHarmonic = 2'016'100;
  constexpr std::int64_t kWindow = 8'000;
  return frequency != 0 &&
         (frequency - kWindow) / kHarmonic != (frequency + kWindow) / kHarmonic;
}

}  // namespace qpt
