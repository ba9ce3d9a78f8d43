// Free memory as the program sees it: the amount it could still allocate.
// One replaceable probe, so tests can play any figure (149999, 60000, ...).
#pragma once

#include <cstdint>

namespace qpt::platform {

using FreeMemoryProbe = std::uint64_t (*)();

// Bytes the program could still allocate, through the installed probe.
std::uint64_t FreeMemory();

// The real measure: the smaller of the memory the system has available and
// the room left under the process's address-space and data limits.
std::uint64_t MeasureFreeMemory();

// Installs a probe in place of the real measure; nullptr puts the real one
// back. Returns the probe that was installed before.
FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe probe);

}  // namespace qpt::platform
