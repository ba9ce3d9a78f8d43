// Start-up: the low-memory warning, the help file name, the heap lines and
// the out-of-memory handler.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <new>
#include <vector>

#include "link/link_events.h"
#include "shell_fixture.h"
#include "toolkit/keys.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QPT_HAS_ASAN 1
#endif
#endif
#ifndef QPT_HAS_ASAN
#define QPT_HAS_ASAN 0
#endif

namespace qpt::test {
namespace {

TEST(LowMemoryWarning, OnlyBelowOneHundredAndFiftyThousandBytes) {
  struct Case {
    std::uint64_t freeBytes;
    const char* want;  // nullptr: no warning
  } const cases[] = {
      {0, "This application may require 150000 of RAM, with only 0 of RAM  available. "},
      {149999, "This application may require 150000 of RAM, with only 149999 of RAM  available. "},
      {150000, nullptr},
      {150001, nullptr},
  };
  for (const Case& c : cases) {
    const auto got = LowMemoryWarning(c.freeBytes);
    ASSERT_EQ(got.has_value(), c.want != nullptr) << c.freeBytes;
    if (got) {
      EXPECT_EQ(*got, c.want) << c.freeBytes;
    }
  }
}

TEST_F(ShellTest, StartWarnsOfLowMemoryAndGoesOn) {
  struct Case {
    std::uint64_t atStart;
    bool warned;
  } const cases[] = {{149999, true}, {150000, false}};
  for (const Case& c : cases) {
    heapAtStart = c.atStart;
    bool shown = false;
    Make(Screen::kText, false);
    After(10, [&] {
      shown = display_->Find("This application may require");
      display_->InjectKey(K_ENTER);
    });
    app_->Start();
    EXPECT_EQ(shown, c.warned) << c.atStart;
    EXPECT_EQ(display_->Beeps(), c.warned ? 1 : 0) << c.atStart;
    // Start-up went on to the main window either way.
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.atStart;
    clock_.Advance(1000);
    app_.reset();
  }
}

// The devices join the event manager keyboard first and the serial link
// last of the program's own, each in the state start-up gives it.
TEST_F(ShellTest, StartAddsTheDevicesInTheirOrder) {
  Make(Screen::kText, false);
  app_->Start();
  struct Want {
    EVENT_CODE type;
    EVENT_CODE state;
  } const want[] = {
      {E_KEY, D_ON}, {E_MOUSE, D_ON}, {E_CURSOR, D_OFF}, {E_LINK, D_ON},
  };
  std::vector<Want> got;
  for (const auto& device : app_->EventManager().Devices()) {
    for (const Want& w : want) {
      if (device->Type() == w.type) got.push_back({device->Type(), device->State()});
    }
  }
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << "device " << i;
    EXPECT_EQ(got[i].state, want[i].state) << "device of type " << got[i].type;
  }
}

TEST(HelpFileName, ProgramPathWithTxtExtension) {
  struct Case {
    const char* program;
    const char* want;
  } const cases[] = {
      {"/usr/local/bin/qpt", "/usr/local/bin/qpt.txt"},
      {"/opt/qpt/QPT.EXE", "/opt/qpt/QPT.txt"},
      {"./build/src/qpt", "./build/src/qpt.txt"},
      {"qpt", "qpt.txt"},
      {"/home/tech/tools.d/qpt", "/home/tech/tools.d/qpt.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpFileName(c.program), c.want) << c.program;
}

TEST(HeapLines, ThreeLinesInTheirFormat) {
  FreeMemoryAs now(123456);
  smallestHeap = 100000;
  heapAtStart = 4294967296ull + 5;  // more than 32 bits can hold
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  PrintHeapLines(f);
  std::rewind(f);
  char buf[256] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n),
            "Smallest Heap 100000\nHeap at start 4294967301\nHeap at end   123456\n");
  ResetState();
}

// In a child: start the program, then fail an allocation. The message is
// answered from the clock; the child must end with status 1 and the heap
// lines, having shown the message.
TEST_F(ShellTest, FailedAllocationEndsTheProgramWithStatusOne) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    Make();
    heapAtStart = 777777;
    smallestHeap = 666666;
    After(10, [this] {
      if (display_->Find("Heap Allocation problem")) {
        std::fputs("MESSAGE SHOWN\n", stdout);
      }
      display_->InjectKey(K_ENTER);
    });
#if defined(__SANITIZE_ADDRESS__) || QPT_HAS_ASAN
    // The sanitizer ends the program itself on an impossible size; do what
    // operator new does when the allocator has nothing left.
    if (std::new_handler handler = std::get_new_handler()) handler();
    std::fputs("ALLOCATED (no handler)\n", stdout);
#else
    // Far more than any machine has: the allocation fails.
    volatile std::size_t huge = std::size_t{1} << 60;
    void* p = ::operator new(huge);
    std::fprintf(stdout, "ALLOCATED %p\n", p);
#endif
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 1) << text;
  EXPECT_NE(text.find("MESSAGE SHOWN"), std::string::npos) << text;
  EXPECT_NE(text.find("Smallest Heap 666666\nHeap at start 777777\nHeap at end   "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("ALLOCATED"), std::string::npos) << text;
}

}  // namespace
}  // namespace qpt::test
