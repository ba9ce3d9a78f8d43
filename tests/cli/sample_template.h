// The template of the fleet tests: the sample radio of fleet 2001 (numbers
// 20..89, prefix 200), which the final validation passes, as a data file.
#pragma once

#include <string>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "radiodb/sample_configuration.h"
#include "state/state.h"

namespace qpt::test {

inline bool WriteSampleTemplate(const std::string& path) {
  HeadlessScreen screen;
  SetScreen(&screen);
  bool written = false;
  {
    CONFIGURATION data;
    newDatabaseFormat = 1;
    ApplySettings(data.Fields(), SampleConfiguration());
    written = WriteDataFile(data.Map(), path) == kDataFileDone;
  }
  SetScreen(nullptr);
  ResetState();
  return written;
}

}  // namespace qpt::test
