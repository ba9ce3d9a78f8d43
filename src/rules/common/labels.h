// The check shared by preset call labels and status labels: a label is
// upper-cased, may hold only its form's characters, and must not be keyed
// like the label of another row on the radio's keypad.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fields/field_types.h"

namespace qpt {

struct LabelRule {
  std::string_view member;        // the label member of the table
  std::string_view allowed;       // the characters a label may hold
  std::string_view invalidMessage;
  std::string_view clashMessage;
  bool compareEmpty = false;      // an empty label clashes with another empty one
};

// Why a label of `labels` (the label column, row by row, already upper-cased
// at `row`) is refused, or an empty text when it is accepted. Only the first
// reason is given: the message window shows one message a commit.
std::string_view LabelFault(const LabelRule& rule, std::span<const std::string> labels, int row);

// The check (or rule) on row `row` of the label member: upper-cases the stored
// label, shows the first fault as a field message and rejects, or refreshes
// the editor to show the upper-cased label and accepts.
EVENT_CODE CheckLabelOfRow(const LabelRule& rule, int row);

}  // namespace qpt
