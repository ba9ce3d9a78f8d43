// LAYER qpt_settings
// Feeds arbitrary settings files to the reader and the writer. Beyond not
// crashing: a value that WriteSetting stores must read back, and every line
// that is not the key's first must survive the rewrite.
#include "settings/settings.h"
#include "settings/settings_keys.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kKeys[] = {qpt::kKeyComPort,           qpt::kKeyLptPort,
                             qpt::kKeyFilePath,          qpt::kKeyFileExt,
                             qpt::kKeyForegroundPalette, qpt::kKeyBackgroundPalette,
                             qpt::kKeyPrinterPort,       qpt::kKeyCom1Device,
                             qpt::kKeyCom2Device};

std::vector<std::string> Lines() {
  std::ifstream in(qpt::kSettingsFileName, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The settings file lives in the current directory: work in a scratch one.
std::filesystem::path scratch;

void EnterScratchDirectory() {
  char name[] = "/tmp/qpt-fuzz-settings-XXXXXX";
  if (mkdtemp(name) == nullptr) std::abort();
  scratch = name;
  std::filesystem::current_path(scratch);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool entered = (EnterScratchDirectory(), true);
  (void)entered;
  {
    std::ofstream out(qpt::kSettingsFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const char* key : kKeys) {
    std::string text;
    qpt::ReadSetting(key, text, 80, "default");
    if (text.size() > 79) std::abort();
    std::int16_t code = 0;
    qpt::ReadSettingCode(key, code, 7);
  }
  // The last byte picks the key to write.
  const char* key = kKeys[size == 0 ? 0 : data[size - 1] % std::size(kKeys)];
  const std::string value = "fuzzed value";
  std::vector<std::string> expected = Lines();
  std::string current;
  const std::int16_t line = qpt::ReadSetting(key, current, 80, "");
  if (line < 0) {
    expected.push_back(std::string(key) + " = \"" + value + "\"");
  } else if (current != value) {
    expected[static_cast<std::size_t>(line)] = std::string(key) + " = \"" + value + "\"";
  }
  if (qpt::WriteSetting(key, value, 80, "")) {
    std::string back;
    qpt::ReadSetting(key, back, 80, "");
    if (back != value) std::abort();
    if (Lines() != expected) std::abort();
  }
  return 0;
}
