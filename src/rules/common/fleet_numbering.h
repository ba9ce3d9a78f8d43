// MPT1327 fleet numbering, for the rules and the item map alike: where a
// fleet's idents start, the first number of each digit class, how high a
// fleet's highest number may go, and the dialling scheme that lowers it.
// Written once so that what is checked on a form and what is sent to the
// radio cannot disagree.
#pragma once

#include <cstdint>

namespace qpt {

// Fleet number F (2001..6050) starts at ident (F - 2000) x 2.
inline constexpr std::int32_t kFleetNumberBase = 2000;
// Fleet number prefixes run 200..327 and go to the radio as 0..127.
inline constexpr std::int32_t kFleetPrefixBase = 200;
// The last ident of the ident space: a fleet's numbers end there.
inline constexpr std::int32_t kLastIdent = 8100;

// Base ident of fleet number `fleet`: (fleet - 2000) x 2, saturating at the
// ends of 32 bits for a value loaded from a file far out of range.
std::int32_t FleetBaseIdent(std::int32_t fleet);
// The fleet number whose base ident is `base` (the reading side).
std::int32_t FleetOfBaseIdent(std::int32_t base);

// Digit class of a fleet's highest number: 2 below 100 (negatives included),
// else 3.
int DigitClass(std::int32_t highest);

// First number of a digit class (2 or 3): 20 or 200 for individual numbers,
// 90 or 900 for group numbers. A number n of the fleet has the ident
// n - first + base.
std::int32_t IndividualOffset(int digitClass);
std::int32_t GroupOffset(int digitClass);

// The same for a fleet whose highest number is `highest`.
std::int32_t FirstIndividualNumber(std::int32_t highest);
std::int32_t FirstGroupNumber(std::int32_t highest);

// The ident of individual number n of fleet number `fleet` whose highest
// individual number is `highest`, and the number of an ident of that fleet.
// With the fleet number prefix, the ident is a radio's address on the air.
std::int32_t IndividualIdent(std::int32_t number, std::int32_t fleet, std::int32_t highest);
std::int32_t IndividualNumber(std::int32_t ident, std::int32_t fleet, std::int32_t highest);

// How a fleet's highest number goes to the radio: a digits flag (the digit
// class) and the ident word highest - first + base. Reading takes the class
// from the flag, so a number can come back from either class, also one
// outside that class's range (a file edited by hand, a damaged radio). It is
// written in `preferred` (the class its range gives) when that word fits in
// 16 bits, and otherwise in the other class when that one's does: whatever a
// word was read as is then written back as a word that reads the same. Where
// `zeroIsNone`, a word of 0 reads as no number, so it does not fit either.
// When neither fits (a group fleet's highest number below the first group
// number, left so by a change of fleet type), no word reads back as `highest`:
// `held` is false and the value must not be written.
struct HighestNumberCode {
  int digitClass = 2;
  std::int32_t word = 0;
  bool held = true;
};
HighestNumberCode CodeHighestNumber(bool group, std::int32_t highest, std::int32_t base,
                                    int preferred, bool zeroIsNone);

// Where the highest number of a fleet may lie, by kind (individual or group)
// and the digit class of `highest`: from `first` up to `cap`, before the cut
// to the ident space. ZVEI dialling lowers some caps.
struct HighestNumberRange {
  std::int32_t first = 0;
  std::int32_t cap = 0;
};
HighestNumberRange HighestNumberRangeOf(bool group, std::int32_t highest, bool zvei);

// Stored codes of `diallingScheme`.
inline constexpr std::int32_t kDiallingMpt1343 = 1;
inline constexpr std::int32_t kDiallingZvei = 2;

// True while the process's configuration dials by ZVEI, which lowers some
// highest numbers and the last access number of a conventional channel.
bool ZveiDialling();

}  // namespace qpt
