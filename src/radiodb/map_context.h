// What the item conversions share while they run: the field list they read
// and write by identifier (ValuesByIdentifier), the item list (some
// conversions look at another item), the fleet numbering terms, and the
// reading states that carry values from one entry to a later one within a
// mapping run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fields/field_values.h"
#include "radiodb/item_list.h"
#include "rules/common/bands.h"
#include "rules/form_rules.h"

namespace qpt {

class FIELD_LIST;
class FI_ARRAY;
class FI_BASE;

class MapContext : public ValuesByIdentifier {
 public:
  MapContext(FIELD_LIST& fields, ITEM_LIST& items)
      : ValuesByIdentifier(fields), fields_(fields), items_(items) {}

  // Opens a row at position (OpenRow: later rows move down one, the new row
  // takes its defaults). False when the array is full or there is none.
  bool InsertRow(std::string_view arrayId, int position);

  const RADIO_ITEM* Item(std::uint16_t number) const { return items_.FindItem(number); }

  // A write conversion met a value its coding cannot hold (ITEM_LIST::
  // NoteCannotHold): nothing packed in this run is written anywhere.
  void CannotHold(std::string why) { items_.NoteCannotHold(std::move(why)); }
  // The same for a number, said as "WHERE = VALUE (WHAT) cannot be stored;
  // it must lie in LOWER..UPPER", with the bounds its form gives it.
  void CannotHoldNumber(std::string_view where, std::int32_t value, std::string_view what,
                        NumberLimits limits);
  // Whether the configuration dials by ZVEI (the mapped fields' own
  // diallingScheme), which lowers some bounds.
  bool ZveiDialling() const;

  // Base idents of the fleet (FleetBaseIdent of ftIndNum) and of its group
  // fleet (of ftGpNum; 0 when the fleet has no group number).
  std::int32_t FleetBase() const;
  std::int32_t GroupBase() const;
  // Ident of a number n of the own fleet and back (IndividualIdent), both
  // offset by the digit class of the fleet's highest individual number, so
  // that any number read is written back to the ident it came from.
  std::int32_t IndividualIdent(std::int32_t n) const;
  std::int32_t IndividualNumber(std::int32_t ident) const;
  // The band of the current radioType; null for a code no row carries.
  const RadioTypeBand* Band() const { return FindRadioTypeBand(ChoiceCode("radioType")); }
  std::int32_t FirstIf() const;

  // Reading states, started afresh by StartReading at each mapping run.
  void StartReading();
  int individualDigits = 2;   // digit class told by item 6
  int groupDigits = 2;        // digit class told by item 7
  std::int32_t lastChannel = 0;  // item 24, the stop of the last block
  bool presetRowsStarted = false;  // the first preset entry of the run emptied the table

 private:
  FIELD_LIST& fields_;
  ITEM_LIST& items_;
};

}  // namespace qpt
