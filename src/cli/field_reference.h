// Where each field of the dictionary is shown: the Edit form whose layout
// places it, the label the technician reads there, its unit, and the access
// level from which it can be changed. Read from the table of forms and their
// layouts, with the titles of the help topics for editors the layout labels
// by a column heading or not at all. The batch commands name fields by it,
// and `qpt fields` prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qpt {
class FI_BASE;
class FIELD_LIST;
struct EditForm;
}  // namespace qpt

namespace qpt::cli {

// Above every access level a password gives (0, 2, 4, 6): a layout shows
// such an editor locked for everyone.
inline constexpr int kNoUserLevel = 8;

struct FieldPlace {
  const FI_BASE* item = nullptr;
  const EditForm* form = nullptr;  // the first form placing it; null for none
  std::string label;               // "" when neither layout nor help names it
  std::string unit;                // "" for none
  int level = 0;                   // access level from which it can be changed
  std::int16_t help = 0;           // help context of its editor
};

class FieldReference {
 public:
  // Every item and array of the list, in list order, placed by the layouts;
  // labels missing from a layout come from the help file (none if it cannot
  // be read).
  FieldReference(const FIELD_LIST& fields, const std::string& helpFile);

  const std::vector<FieldPlace>& Places() const { return places_; }
  // The place of an identifier, or null.
  const FieldPlace* Find(std::string_view identifier) const;

 private:
  std::vector<FieldPlace> places_;
};

// How a batch message names an element: `NAME[ROW] on "FORM" (LABEL)`; the
// row only for array members, the form and label where known.
std::string DescribeElement(const FieldPlace& place, int row);

}  // namespace qpt::cli
