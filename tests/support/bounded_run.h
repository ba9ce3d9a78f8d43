// Runs a piece of a test in a child process, so that code that would wait
// for ever (on a pipe, an endless device) is stopped and reported instead of
// hanging the test program.
#pragma once

#include <functional>
#include <string>

namespace qpt::test {

// What body returns ("" when all was well), or why it did not return within
// `seconds`: the child is then killed.
std::string WithinSeconds(int seconds, const std::function<std::string()>& body);

}  // namespace qpt::test
