// The simulated radio's own database when no data file is given: a
// realistic 136-174 MHz radio (trunked channel blocks, conventional channels,
// preset calls, status labels) with its identity items, packed through the
// item map as the radio stores it.
#pragma once

#include <string>

#include "sim/sim_database.h"

namespace qpt {

// Builds a configuration of its own for the packing: call it while no other
// configuration is in use (before the program builds its own).
SimDatabase BuiltInDatabase();

// The items of a data file, identity items included when the file has them
// (-1 or a data file fault code, and db unchanged, when it cannot be read).
int DatabaseFromFile(const std::string& path, SimDatabase& db);

}  // namespace qpt
