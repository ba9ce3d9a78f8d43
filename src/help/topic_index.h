// The help file and its topic index. The file is plain text with DOS line
// ends; three minus signs in a row start a topic, whose first line is its
// title and the rest its body, up to the next three minus signs or the end
// of the file. Text before the first separator belongs to no topic.
//
// The index is built once: it fixes which topic numbers exist. Each request
// reads the file as it is then, so an edited text shows at the next request
// even where it changed the length of a topic; a topic added at the end
// needs the next start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qpt {

class FIELD_LIST;

inline constexpr int kHelpTopicCount = 174;   // entries of the index
inline constexpr int kDefaultHelpTopic = 1;
inline constexpr std::size_t kHelpTitleLength = 255;
inline constexpr const char* kNoHelpTitle = "No Help";
inline constexpr const char* kNoHelpText = "No help available at this point.";

struct HELP_TOPIC {
  std::string title;
  // Lines joined into running text (each line end one blank); a backslash
  // is a line break ("\n").
  std::string body;
};

class TOPIC_INDEX {
 public:
  // Reads the file for its separators. A file that cannot be opened gives
  // an index with no entry.
  explicit TOPIC_INDEX(std::string fileName);

  const std::string& FileName() const { return fileName_; }
  // Entry n - 1 is the offset where topic n begins (the character after the
  // separator); the entry after the last topic holds the end of the file
  // when there is room; the others are -1.
  const std::array<std::int32_t, kHelpTopicCount>& Entries() const { return entries_; }
  // Topics found when the index was built.
  int TopicCount() const { return topics_; }
  bool HasTopic(int topic) const { return topic >= 1 && topic <= topics_; }

  // The topic shown for a help context: the context itself, else (0, out of
  // 1..174, or no such topic) the default topic; 0 when that has none either.
  int TopicFor(int helpContext, int defaultTopic = kDefaultHelpTopic) const;

  // Topic n of the file as it is now; nothing when the index has no such
  // topic, or the file cannot be read or no longer holds it.
  std::optional<HELP_TOPIC> Read(int topic) const;

 private:
  std::string fileName_;
  std::array<std::int32_t, kHelpTopicCount> entries_;
  int topics_ = 0;
};

// What the help window shows for a help context: the title and the body
// with its macros expanded against the fields, or the "No Help" texts.
struct HELP_PAGE {
  std::string title = kNoHelpTitle;
  std::string text = kNoHelpText;
};
HELP_PAGE HelpPage(const TOPIC_INDEX& index, int helpContext, const FIELD_LIST& fields,
                   int defaultTopic = kDefaultHelpTopic);

}  // namespace qpt
