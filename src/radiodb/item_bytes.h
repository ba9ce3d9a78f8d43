// Byte-level helpers the item conversions share: big-endian words, frequency
// step counts and the harmonic test.
#pragma once

#include <cstdint>

#include "radiodb/item_list.h"

namespace qpt {

// Word (16 bits, high byte first) at byte offset of the item; bytes past the
// item's end read through GetData (reported, counted as 0).
std::uint16_t GetWord(const RADIO_ITEM& item, int offset);
// ORs the word in; bytes past the item's end are dropped silently.
void OrWord(RADIO_ITEM& item, int offset, std::uint32_t word);
// Stores the word with SetData (replacing what was there).
void SetWord(RADIO_ITEM& item, int offset, std::uint32_t word);

inline constexpr std::int32_t kStep5k = 5000;
inline constexpr std::int32_t kStep6k25 = 6250;

// 6 250 Hz when every given value is a whole multiple of 6 250, else 5 000.
std::int32_t ChannelStep(std::int32_t frequency);
std::int32_t ChannelStep(std::int32_t frequency, std::int32_t spacing);

// Step count of a frequency (offset by the receiver's IF for receive counts);
// 0 for frequency 0. Only 17 bits of a count are stored.
std::uint32_t StepCount(std::int32_t frequency, std::int32_t step, std::int32_t offset = 0);
// The frequency of a stored count; 0 for count 0.
std::int32_t CountFrequency(std::uint32_t count, std::int32_t step, std::int32_t offset = 0);

// True when f is not 0 and a whole multiple of 2 016 100 Hz lies above
// f - 8 000 and at most at f + 8 000 (whole-number division of both ends).
bool IsHarmonic(std::int64_t frequency);

}  // namespace qpt
