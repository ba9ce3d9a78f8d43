#include "shell/command_line.h"

namespace qpt {

bool WantsTextMode(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return false;
  const char* first = argv[1];
  if (first[0] == '\0') return false;
  return first[1] == 't' || first[1] == 'T';
}

std::optional<std::string> StartupDataFile(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  const std::string first = argv[1];
  const bool isSwitch = first.size() == 2 && (first[0] == '-' || first[0] == '/');
  if (!isSwitch) return first.empty() ? std::nullopt : std::optional<std::string>(first);
  if (argc < 3 || argv[2] == nullptr || argv[2][0] == '\0') return std::nullopt;
  return std::string(argv[2]);
}

}  // namespace qpt
