// Helpers shared by the radio database tests.
#pragma once

#include <string>
#include <vector>

#include "radiodb/db_message.h"

namespace qpt::test {

// Collects the error texts shown while it lives.
class MessageLog {
 public:
  MessageLog() {
    SetDbMessageSink([this](const std::string& text) { texts_.push_back(text); });
  }
  ~MessageLog() { SetDbMessageSink({}); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  const std::vector<std::string>& texts() const { return texts_; }
  void clear() { texts_.clear(); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace qpt::test
