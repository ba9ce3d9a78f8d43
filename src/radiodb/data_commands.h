// The commands that carry the configuration between the fields and a radio
// or a data file. Their codes are the ones the main window's menus put; the
// item map is told which command it runs for (a data file leaves the
// radio's identity fields alone), the radio window which one it carries out.
#pragma once

#include <cstdint>

namespace qpt {

inline constexpr std::int16_t kCmdRead = 10007;     // Radio > Read
inline constexpr std::int16_t kCmdProgram = 10008;  // Radio > Program
inline constexpr std::int16_t kCmdLoad = 10009;     // File > Load

}  // namespace qpt
