#include "datafile/csv_text.h"

#include <gtest/gtest.h>

namespace qpt {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvText, SplitsRecordsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<CsvRecord> records;
  };
  const Case cases[] = {
      {"plain", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"no last line end", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"CR LF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"empty fields", "a,,c\n,\n", {{1, {"a", "", "c"}}}},
      {"quoted comma and quote", "\"x, y\",\"say \"\"hi\"\"\"\n", {{1, {"x, y", "say \"hi\""}}}},
      {"a line end inside quotes counts lines", "\"two\nlines\",b\nnext\n",
       {{1, {"two\nlines", "b"}}, {3, {"next"}}}},
      {"blank lines are skipped", "a\n\n  \n,,\nb\n", {{1, {"a"}}, {5, {"b"}}}},
      {"byte order mark", "\xEF\xBB\xBFownIndNum\n25\n", {{1, {"ownIndNum"}}, {2, {"25"}}}},
      {"blanks around a quoted field", " \"a\" ,b\n", {{1, {"a", "b"}}}},
      {"an empty quoted field", "\"\",x\n", {{1, {"", "x"}}}},
      {"blanks kept unquoted", " a ,b\n", {{1, {" a ", "b"}}}},
  };
  for (const Case& c : cases) {
    std::vector<CsvRecord> records;
    std::string error;
    ASSERT_TRUE(ParseCsv(c.text, records, error)) << c.name << ": " << error;
    ASSERT_EQ(records.size(), c.records.size()) << c.name;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].line, c.records[i].line) << c.name << " record " << i;
      EXPECT_EQ(records[i].fields, c.records[i].fields) << c.name << " record " << i;
    }
  }
}

TEST(CsvText, RefusesBrokenQuotesNamingTheLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"a\n\"open,b\nc\n", "line 2: a quoted field is not closed"},
      {"a\n\"x\"y,b\n", "line 2: a closing quote must be followed by a comma or the end of the line"},
  };
  for (const auto& c : cases) {
    std::vector<CsvRecord> records{{9, {"kept"}}};
    std::string error;
    EXPECT_FALSE(ParseCsv(c.text, records, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    ASSERT_EQ(records.size(), 1u) << "unchanged";
  }
}

TEST(CsvText, FieldsAreQuotedOnlyWhereTheyMustBeAndReadBack) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {" lead", "\" lead\""},
      {"", ""},
      {"2025-03-01T10:15:00+0100", "2025-03-01T10:15:00+0100"},
  };
  Fields all;
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.written) << c.text;
    all.push_back(c.text);
  }
  all.push_back("last");  // an empty field last would make a line of nothing but commas
  std::vector<CsvRecord> records;
  std::string error;
  ASSERT_TRUE(ParseCsv(CsvLine(all) + CsvLine({"next"}), records, error)) << error;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, all);
  EXPECT_EQ(records[1].fields, Fields{"next"});
}

}  // namespace
}  // namespace qpt
