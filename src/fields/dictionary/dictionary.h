// The field dictionary: creates every field item and array of the system in
// creation order, with their constants (0 where a callback supplies the
// value), choices and array members.
//
// Start-up order:
//   1. BuildDictionary(list)      every item, values set from the constants;
//   2. the form rules attach their callbacks, finding items by identifier;
//   3. ResetToDefaults(list)      the start-up values, now with the default
//                                 callbacks (esn, presetNum_num, ...) run.
// Step 3 is what New does as well, so start-up and New give the same data.
#pragma once

namespace qpt {

class FIELD_LIST;
class FI_INTEGER;

void BuildDictionary(FIELD_LIST& list);

// The unit a number of the dictionary is shown in by its scale: frequencies
// (stored in Hz, scale 1 000 000) in "MHz", spacings (scale 1 000) in "kHz";
// "" for the others, whose forms say their unit if they have one.
const char* ScaledUnit(const FI_INTEGER& number);

}  // namespace qpt
