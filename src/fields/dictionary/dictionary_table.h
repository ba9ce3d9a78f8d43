// The field dictionary as data: one entry per field item or array, in
// creation order. Each array entry is followed by its members.
#pragma once

#include <cstdint>
#include <span>

#include "fields/field_types.h"

namespace qpt::dictionary {

struct ChoiceDef {
  const char* text;
  std::int32_t code;
};

enum class Kind : std::uint8_t { kNumber, kText, kList, kButton, kArray };

struct Entry {
  Kind kind;
  const char* identifier;
  // Numbers: constants in stored units (0 where dynamic says a callback
  // supplies the value), bound_flag:: bits of the dynamic ones, scale.
  std::int32_t defaultValue = 0;
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  std::int32_t step = 0;
  std::uint8_t dynamic = 0;
  std::uint8_t scaleFlags = 0;
  std::uint8_t decimals = 0;
  // Texts: maximum length and default; choices: the default choice's text.
  int maxLength = 0;
  const char* text = "";
  // Choices: editor width and the choice list in position order.
  int width = 0;
  std::span<const ChoiceDef> choices = {};
  // Arrays: members, maximum, minimum and default rows.
  int members = 0;
  int maxRows = 0;
  int minRows = 0;
  int defaultRows = 0;
};

// All entries, creation order.
std::span<const Entry> Entries();

}  // namespace qpt::dictionary
