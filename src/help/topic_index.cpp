#include "help/topic_index.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "help/macro_expansion.h"

namespace qpt {

namespace {

// Finds the separators of a text read character by character: every third
// minus sign of an unbroken run completes one.
class SEPARATORS {
 public:
  // True when c completes a separator.
  bool After(char c) {
    if (c != '-') {
      run_ = 0;
      return false;
    }
    if (++run_ < 3) return false;
    run_ = 0;
    return true;
  }

 private:
  int run_ = 0;
};

// The text of topic n (title line and body, without the separator that ends
// it), or nothing when the stream holds fewer topics.
std::optional<std::string> TopicText(std::istream& in, int topic) {
  SEPARATORS separators;
  int seen = 0;
  std::string text;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const char c = *it;
    if (seen == topic) text += c;
    if (!separators.After(c)) continue;
    if (seen == topic) {
      text.resize(text.size() - 3);
      return text;
    }
    ++seen;
  }
  if (seen < topic) return std::nullopt;
  return text;
}

// Splits a topic's text into its title line (at most 255 characters; the
// rest of a longer line is dropped) and its body.
HELP_TOPIC SplitTopic(const std::string& text) {
  HELP_TOPIC topic;
  std::size_t at = text.find_first_of("\r\n");
  topic.title = text.substr(0, std::min(at, kHelpTitleLength));
  if (at == std::string::npos) return topic;
  at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      topic.body += ' ';  // one blank for each line end, CR LF or alone
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\\') {
      topic.body += '\n';
    } else {
      topic.body += c;
    }
  }
  return topic;
}

}  // namespace

TOPIC_INDEX::TOPIC_INDEX(std::string fileName) : fileName_(std::move(fileName)) {
  entries_.fill(-1);
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return;
  SEPARATORS separators;
  std::int64_t offset = 0;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    ++offset;
    if (offset > std::numeric_limits<std::int32_t>::max()) return;  // offsets are 32 bits
    if (!separators.After(*it)) continue;
    entries_[static_cast<std::size_t>(topics_++)] = static_cast<std::int32_t>(offset);
    if (topics_ == kHelpTopicCount) return;
  }
  // The end of the file ends the last topic.
  entries_[static_cast<std::size_t>(topics_)] = static_cast<std::int32_t>(offset);
}

int TOPIC_INDEX::TopicFor(int helpContext, int defaultTopic) const {
  if (HasTopic(helpContext)) return helpContext;
  return HasTopic(defaultTopic) ? defaultTopic : 0;
}

std::optional<HELP_TOPIC> TOPIC_INDEX::Read(int topic) const {
  if (!HasTopic(topic)) return std::nullopt;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return std::nullopt;
  std::optional<std::string> text = TopicText(in, topic);
  if (!text) return std::nullopt;
  return SplitTopic(*text);
}

HELP_PAGE HelpPage(const TOPIC_INDEX& index, int helpContext, const FIELD_LIST& fields,
                   int defaultTopic) {
  std::optional<HELP_TOPIC> topic = index.Read(index.TopicFor(helpContext, defaultTopic));
  if (!topic) return {};
  return {std::move(topic->title), ExpandMacros(topic->body, fields)};
}

}  // namespace qpt
