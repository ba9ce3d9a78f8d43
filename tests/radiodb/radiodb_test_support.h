// Helpers shared by the radio database tests.
#pragma once

#include <string>
#include <vector>

#include "fields/field_screen.h"
#include "fields/headless_screen.h"

namespace qpt::test {

// Installs a headless screen while it lives and hands out the texts of the
// error window shown meanwhile.
class MessageLog {
 public:
  MessageLog() { SetScreen(&screen_); }
  ~MessageLog() { SetScreen(nullptr); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : screen_.Messages())
      if (!m.deferred) out.push_back(m.text);
    return out;
  }
  void clear() { screen_.ClearMessages(); }
  HeadlessScreen& screen() { return screen_; }

 private:
  HeadlessScreen screen_;
};

}  // namespace qpt::test
