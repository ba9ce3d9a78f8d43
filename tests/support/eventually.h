// Waiting in a test for what comes a moment later: a screen drawn, a child
// ended, a command the simulated radio has still to take. The condition is
// polled until it holds; the limit only bounds a hang, so it is long: on a
// loaded machine (two cores, sanitizers, builds beside the tests) the moment
// comes late, and a limit near the usual time fails a sound program.
#pragma once

#include <chrono>
#include <thread>

namespace qpt::test {

inline constexpr std::chrono::seconds kHangLimit{60};

// Whether condition() held before `limit` passed; polled every `every`.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = kHangLimit,
                std::chrono::milliseconds every = std::chrono::milliseconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(every);
  }
}

}  // namespace qpt::test
