#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace qpt::platform {

std::string ProgramPath(const char* argv0) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  return argv0 != nullptr && *argv0 != '\0' ? argv0 : "qpt";
}

std::string ProgramDirectory() {
  const std::filesystem::path dir = std::filesystem::path(ProgramPath()).parent_path();
  return dir.empty() ? "." : dir.string();
}

}  // namespace qpt::platform
