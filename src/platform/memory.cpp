#include "platform/memory.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <cstdio>
#include <unistd.h>
#include <limits>

namespace qpt::platform {

namespace {

FreeMemoryProbe installedProbe = nullptr;

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// "MemAvailable" of /proc/meminfo in bytes, or kUnknown.
std::uint64_t SystemAvailable() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (f != nullptr) {
    char line[128];
    unsigned long long kib = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr) {
      found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
    }
    std::fclose(f);
    if (found) return static_cast<std::uint64_t>(kib) * 1024u;
  }
  struct sysinfo si {};
  if (sysinfo(&si) == 0) {
    return (static_cast<std::uint64_t>(si.freeram) + si.bufferram) * si.mem_unit;
  }
  return kUnknown;
}

// Field `index` (1-based) of /proc/self/statm in pages, or 0.
std::uint64_t StatmPages(int index) {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long v[7] = {};
  const int n = std::fscanf(f, "%llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2],
                            &v[3], &v[4], &v[5], &v[6]);
  std::fclose(f);
  return (index >= 1 && index <= n) ? v[index - 1] : 0;
}

// Room left under a resource limit, given what is in use; kUnknown if unlimited.
std::uint64_t RoomUnder(int resource, std::uint64_t used) {
  struct rlimit lim {};
  if (getrlimit(resource, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return kUnknown;
  const auto cap = static_cast<std::uint64_t>(lim.rlim_cur);
  return cap > used ? cap - used : 0;
}

}  // namespace

std::uint64_t MeasureFreeMemory() {
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  std::uint64_t room = SystemAvailable();
  // statm: 1 total program size, 6 data + stack.
  const std::uint64_t vm = RoomUnder(RLIMIT_AS, StatmPages(1) * page);
  const std::uint64_t data = RoomUnder(RLIMIT_DATA, StatmPages(6) * page);
  if (vm < room) room = vm;
  if (data < room) room = data;
  return room == kUnknown ? 0 : room;
}

std::uint64_t FreeMemory() {
  return installedProbe != nullptr ? installedProbe() : MeasureFreeMemory();
}

FreeMemoryProbe SetFreeMemoryProbe(FreeMemoryProbe probe) {
  FreeMemoryProbe previous = installedProbe;
  installedProbe = probe;
  return previous;
}

}  // namespace qpt::platform
