// Suggestions for a misspelt name: the known names nearest to it, for the
// messages that refuse an unknown field, array or command.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qpt {

// Up to `most` names of `known`, nearest first, that the given name may have
// meant: the same letters in another case, a few letters typed wrong, left
// out, added or swapped, or the name as a part of a longer one. Letter case
// counts for nothing. Empty when none is near.
std::vector<std::string> NearestNames(std::string_view name,
                                      std::span<const std::string> known, std::size_t most = 3);

// ` (did you mean "a", "b" or "c"?)` for the names given, "" for none.
std::string DidYouMean(const std::vector<std::string>& names);

}  // namespace qpt
