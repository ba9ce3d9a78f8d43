// Comparing what a radio reads back of an item with what was written to it,
// byte for byte, and naming the fields an item carries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qpt {

class MAPLIST;

struct ItemDifference {
  std::uint16_t number = 0;
  int length = 0;      // bytes written
  int readLength = 0;  // bytes read back
  int differing = 0;   // of the bytes written, those read back otherwise or not at all
  int firstOffset = -1;  // the first of them
  std::uint8_t wrote = 0;  // at firstOffset
  std::optional<std::uint8_t> read;  // at firstOffset, when it was read back
};

// How the bytes read back differ from the bytes written; nothing when every
// byte written reads back as written. Bytes the radio holds beyond those
// written are not compared.
std::optional<ItemDifference> CompareItem(std::uint16_t number,
                                          std::span<const std::uint8_t> written,
                                          std::span<const std::uint8_t> readBack);

// The identifiers of the fields that an item carries: those of its map
// entries, in map order, each once.
std::vector<std::string> FieldsOfItem(const MAPLIST& map, std::uint16_t number);

}  // namespace qpt
