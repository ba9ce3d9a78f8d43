// Whole configurations set on the field list, and a snapshot of every value
// to compare two configurations with.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qpt {

class FIELD_LIST;

// One value: a number in stored units (for an array: its rows in use), the
// text of a choice, or a text.
struct FieldSetting {
  const char* identifier;
  int row;
  std::variant<std::int32_t, const char*> value;
};

// Sets each value directly (no bounds, checks or rules). Returns the
// settings that could not be applied: unknown identifier, a choice text the
// item lacks, a value of the wrong sort, or a text too long.
std::vector<FieldSetting> ApplySettings(FIELD_LIST& fields, std::span<const FieldSetting> settings);

// A 400-470 MHz radio in which every field the radio holds differs from its
// default where the fields allow it; each value is one the radio can hold
// and its rules accept, with newDatabaseFormat 1. Identity fields are set
// too (the radio reports them; they are not written to it).
std::span<const FieldSetting> EveryFieldNonDefault();
// The fields that configuration leaves at their defaults, and why.
struct KeptDefault {
  const char* identifier;
  const char* reason;
};
std::span<const KeptDefault> KeptAtDefault();
// Fields no radio item holds: computed by the rules or shown only.
std::span<const char* const> NotHeldByRadio();
// The radio's identity fields (read from the radio, never written to it).
std::span<const char* const> IdentityFields();

// A realistic 136-174 MHz radio: trunked channel blocks with hunt channels,
// conventional channels, preset calls and status labels.
std::span<const FieldSetting> SampleConfiguration();

// Every value of the list in list order: "id" for a single field, "id[row]"
// for each row in use of an array member, "id.rows" for an array. Numbers in
// stored units, choices by text, texts in quotes.
std::map<std::string, std::string> FieldValues(const FIELD_LIST& fields);

}  // namespace qpt
