// The whole configuration model as the program runs it: every item of the
// field dictionary, the bounds, defaults, checks and rules of the forms
// attached, and the start-up values applied (the same values New gives).
// The list becomes the process's field list first, because the callbacks
// find the items they depend on there.
#pragma once

namespace qpt {

class FIELD_LIST;

void BuildConfiguration(FIELD_LIST& list);

}  // namespace qpt
