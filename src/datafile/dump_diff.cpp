#include "datafile/dump_diff.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

#include "fields/field_list.h"

namespace qpt {
namespace {

constexpr std::string_view kAssign = " = ";
constexpr std::string_view kRowsSuffix = ".rows";

struct Line {
  std::string key;    // NAME, NAME[ROW] or ARRAY.rows
  std::string value;  // as the dump writes it
  std::size_t field;  // position of the identifier in the field list
  int row;            // -1 for a single field and for ARRAY.rows
  auto Order() const { return std::tie(field, row, key); }
};

// The identifier and row of a key.
std::pair<std::string_view, int> Parts(std::string_view key) {
  if (key.ends_with(kRowsSuffix)) return {key.substr(0, key.size() - kRowsSuffix.size()), -1};
  const std::size_t open = key.find('[');
  if (open == std::string_view::npos || !key.ends_with(']')) return {key, -1};
  int row = 0;
  for (char c : key.substr(open + 1, key.size() - open - 2)) {
    if (c < '0' || c > '9') return {key, -1};
    row = row * 10 + (c - '0');
  }
  return {key.substr(0, open), row};
}

std::vector<Line> Lines(std::string_view dump,
                        const std::unordered_map<std::string_view, std::size_t>& positions) {
  std::vector<Line> lines;
  while (!dump.empty()) {
    const std::size_t end = std::min(dump.find('\n'), dump.size());
    const std::string_view text = dump.substr(0, end);
    dump.remove_prefix(std::min(end + 1, dump.size()));
    const std::size_t assign = text.find(kAssign);
    if (assign == std::string_view::npos) continue;
    const std::string_view key = text.substr(0, assign);
    const auto [id, row] = Parts(key);
    const auto at = positions.find(id);
    lines.push_back({std::string(key), std::string(text.substr(assign + kAssign.size())),
                     at != positions.end() ? at->second : std::numeric_limits<std::size_t>::max(),
                     row});
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.Order() < b.Order(); });
  return lines;
}

}  // namespace

std::vector<std::string> DiffDumps(const FIELD_LIST& fields, std::string_view before,
                                   std::string_view after) {
  std::unordered_map<std::string_view, std::size_t> positions;
  for (std::size_t i = 0; i < fields.Size(); ++i) {
    positions.try_emplace(fields.At(i).Identifier(), i);
  }
  const std::vector<Line> a = Lines(before, positions);
  const std::vector<Line> b = Lines(after, positions);
  std::vector<std::string> out;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const bool takeA = j == b.size() || (i < a.size() && a[i].Order() < b[j].Order());
    const bool takeB = i == a.size() || (j < b.size() && b[j].Order() < a[i].Order());
    if (takeA) {
      out.push_back("- " + a[i].key + " = " + a[i].value);
      ++i;
    } else if (takeB) {
      out.push_back("+ " + b[j].key + " = " + b[j].value);
      ++j;
    } else {
      if (a[i].value != b[j].value) out.push_back(a[i].key + ": " + a[i].value + " -> " + b[j].value);
      ++i;
      ++j;
    }
  }
  return out;
}

}  // namespace qpt
