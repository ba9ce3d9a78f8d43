// The dump round trip through the built program: `qpt dump` of a data file
// of a configuration with every table at its most rows, fed to `qpt set
// --from` on the defaults, writes a file whose dump is the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datafile/configuration_file.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "state/state.h"
#include "support/configuration_generator.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

TEST(DumpRoundTripCommand, ADumpOfFullTablesSetOnTheDefaultsGivesTheSameDump) {
  char name[] = "/tmp/qpt-round-trip-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name;
  for (std::uint32_t seed : {3u, 4u}) {
    {
      ResetState();
      HeadlessScreen screen;
      SetScreen(&screen);
      CONFIGURATION data;
      test::TypeRandomConfiguration(data, seed, false);
      ASSERT_EQ(KeepDataFileContent(data.Fields(), data.Map()), 0);
      ASSERT_TRUE(test::TablesNotFull(data.Fields()).empty()) << seed;
      std::string message;
      ASSERT_EQ(SaveConfiguration(data.Map(), dir + "/full.dat", SaveCommand::kSaveAs, message), 0)
          << message;
      SetScreen(nullptr);
      ResetState();
    }
    const test::RunResult dump = test::RunQpt(dir, {"dump", "full.dat"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    test::WriteFile(dir + "/full.txt", dump.out);
    std::filesystem::remove(dir + "/again.dat");
    const test::RunResult set = test::RunQpt(dir, {"set", "--from", "full.txt", "-o", "again.dat"});
    EXPECT_EQ(set.status, 0) << "seed " << seed << "\n" << set.err;
    EXPECT_EQ(set.err, "Radio data written to again.dat.\n") << "seed " << seed;
    EXPECT_EQ(test::RunQpt(dir, {"dump", "again.dat"}).out, dump.out) << "seed " << seed;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qpt
