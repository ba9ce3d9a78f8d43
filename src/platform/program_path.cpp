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

#ifndef QPT_DATA_FROM_BIN
#error "the build gives the installed data and configuration directories relative to bin"
#endif

std::string ShippedFile(const std::string& besideProgram, Shipped where) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(besideProgram, ec)) return besideProgram;
  const fs::path beside(besideProgram);
  const char* relative = where == Shipped::kData ? QPT_DATA_FROM_BIN : QPT_CONFIG_FROM_BIN;
  const fs::path installed =
      (beside.parent_path() / relative).lexically_normal() / beside.filename();
  if (fs::exists(installed, ec) || fs::is_directory(installed.parent_path(), ec)) {
    return installed.string();
  }
  return besideProgram;
}

}  // namespace qpt::platform
