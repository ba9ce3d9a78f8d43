// The simulated radio's own database when no data file is given: a
// realistic 136-174 MHz radio (trunked channel blocks, conventional channels,
// preset calls, status labels) with its identity items, packed through the
// item map as the radio stores it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "radiodb/sample_configuration.h"
#include "sim/sim_database.h"

namespace qpt {

// Builds a configuration of its own for the packing, beside any in use.
SimDatabase BuiltInDatabase();

// The database of a radio holding these values (the rest at their
// defaults), packed the same way: a radio of another band, for instance,
// with EveryFieldNonDefault (a 400-470 MHz radio).
SimDatabase DatabaseOf(std::span<const FieldSetting> settings);

// The largest ESN the radio holds (18 bits).
inline constexpr std::int32_t kLargestEsn = (1 << 18) - 1;

// The database with the identity items of the sample radio, but of this
// ESN: one radio of many alike. The other items stay as they are.
SimDatabase WithEsn(SimDatabase db, std::int32_t esn);

// The items of a data file, identity items included when the file has them
// (-1 or a data file fault code, and db unchanged, when it cannot be read).
int DatabaseFromFile(const std::string& path, SimDatabase& db);

}  // namespace qpt
