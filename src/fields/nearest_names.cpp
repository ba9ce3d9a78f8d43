#include "fields/nearest_names.h"

#include <algorithm>
#include <cctype>

namespace qpt {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Letters to change, leave out, add or swap with their neighbour to turn a
// into b (optimal string alignment).
std::size_t EditDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view name, std::span<const std::string> known,
                                      std::size_t most) {
  const std::string wanted = Lower(name);
  if (wanted.empty()) return {};
  // A name within a third of its letters counts as a slip; one that holds
  // the given name whole (rxFreq in convChan_rxFreq) ranks after the slips.
  const std::size_t slip = std::max<std::size_t>(1, wanted.size() / 3);
  struct Candidate {
    std::size_t rank;
    const std::string* name;
  };
  std::vector<Candidate> near;
  for (const std::string& candidate : known) {
    const std::string lower = Lower(candidate);
    const std::size_t distance = EditDistance(wanted, lower);
    if (distance <= slip) {
      near.push_back({distance, &candidate});
    } else if (wanted.size() >= 3 && lower.find(wanted) != std::string::npos) {
      near.push_back({slip + 1 + lower.size() - wanted.size(), &candidate});
    }
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  std::vector<std::string> out;
  for (const Candidate& c : near) {
    if (out.size() == most) break;
    out.push_back(*c.name);
  }
  return out;
}

std::string DidYouMean(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += "\"" + names[i] + "\"";
  }
  return text + "?)";
}

}  // namespace qpt
