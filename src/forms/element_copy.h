// Copying one element of a field item to another element of the same item.
#pragma once

namespace qpt {

class FI_BASE;

// The value of element `from` becomes the value of element `to` (number,
// text or choice); invalid indices change nothing (after their message).
void CopyFieldElement(FI_BASE& item, int from, int to);

}  // namespace qpt
