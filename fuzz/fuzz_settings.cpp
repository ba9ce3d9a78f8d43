// LAYER qpt_settings
// Feeds arbitrary settings files to the reader and the writer, with values
// taken from the input too. Beyond not crashing: a value WriteSetting stores
// reads back and every line that is not the key's first survives the
// rewrite; a value it refuses leaves the file as it was; and only values with
// a double quote or a line end are refused.
#include "settings/settings.h"
#include "settings/settings_keys.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kKeys[] = {qpt::kKeyComPort,           qpt::kKeyLptPort,
                             qpt::kKeyFilePath,          qpt::kKeyFileExt,
                             qpt::kKeyForegroundPalette, qpt::kKeyBackgroundPalette,
                             qpt::kKeyPrinterPort,       qpt::kKeyCom1Device,
                             qpt::kKeyCom2Device};

std::string Contents() {
  std::ifstream in(qpt::kSettingsFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  // The last byte picks the key to write, the one before it how many of the
  // bytes before those make the value.
  const char* key = kKeys[size == 0 ? 0 : data[size - 1] % std::size(kKeys)];
  const std::size_t valueLength =
      size < 2 ? 0 : std::min<std::size_t>(data[size - 2] % 17, size - 2);
  const std::size_t valueStart = size < 2 ? 0 : size - 2 - valueLength;
  const std::string value(reinterpret_cast<const char*>(data) + valueStart, valueLength);
  const std::string before = Contents();
  std::vector<std::string> expected = Lines();
  std::string current;
  const std::int16_t line = qpt::ReadSetting(key, current, 80, "");
  if (line < 0) {
    expected.push_back(std::string(key) + " = \"" + value + "\"");
  } else if (current != value) {
    expected[static_cast<std::size_t>(line)] = std::string(key) + " = \"" + value + "\"";
  }
  const bool storable = !value.empty() && value.find_first_of("\"\r\n") == std::string::npos;
  const bool stored = qpt::WriteSetting(key, value, 80, "");
  if (stored != storable) std::abort();
  if (std::filesystem::exists("RCF.IN~")) std::abort();
  if (!stored) {
    if (Contents() != before) std::abort();
  } else {
    std::string back;
    qpt::ReadSetting(key, back, 80, "");
    if (back != value) std::abort();
    if (Lines() != expected) std::abort();
  }
  return 0;
}
