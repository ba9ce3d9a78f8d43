// The product and database version check applied to a data file's headers
// and to a radio's configuration.
#pragma once

#include <string_view>

namespace qpt {

inline constexpr std::string_view kProductTag = "Q7310";
// Database version 02, revision 01: the version every data file is written with.
inline constexpr std::string_view kDatabaseVersion = "0201";
// The newest database version read: major numbers 00 up to this one, each
// with minor numbers 00 up to this one.
inline constexpr int kNewestMajorVersion = 2;
inline constexpr int kNewestMinorVersion = 1;

// True when type begins with the product tag and version is a major number
// 00..02 with a minor number 00 or 01. An accepted version sets
// newDatabaseFormat from its major number (0 up to 01, 1 for 02); a refused
// one leaves it as it was.
bool CheckProduct(std::string_view type, std::string_view version);

}  // namespace qpt
