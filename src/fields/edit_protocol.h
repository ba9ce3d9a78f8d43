// The edit protocols: what happens when an editor commits the value of one
// element (stores it, runs the bounds check or the item's check, then its
// rule, and puts the old value back on a rejection). The form framework's
// editors call them with each event; CommitText runs them headless.
#pragma once

#include <string_view>

#include "fields/field_types.h"

namespace qpt {

class FI_BASE;
class FI_BUTT;
class FI_ENUM;
class FI_INTEGER;
class FI_STRING;
class FieldEditor;

// Number editor: handles L_SELECT, S_FOCUS_LOST and S_CURRENT (which stores
// and runs the rule without the bounds check). Returns the received event
// when nothing ran, else the last check's or rule's result (S_ERROR: rejected,
// kRejected set).
EVENT_CODE NumberEditProtocol(FI_INTEGER& item, int index, FieldEditor& editor, EVENT_CODE event);
// Text editor: as the number editor, with the item's check instead of the
// bounds check.
EVENT_CODE TextEditProtocol(FI_STRING& item, int index, FieldEditor& editor, EVENT_CODE event);
// Button: L_SELECT steps to the next choice (unless held back by
// kRulesSuppressed or kHoldCommit), then L_SELECT, S_FOCUS_LOST and
// S_CURRENT commit the text on the button.
EVENT_CODE ButtonEditProtocol(FI_BUTT& item, int index, FieldEditor& editor, EVENT_CODE event);
// Choice list: commits the text the list shows on S_FOCUS_LOST (the rule gets
// S_FOCUS_LOST) or S_CURRENT (the rule gets kChoiceCurrent). Other events
// are returned unchanged.
EVENT_CODE ChoiceCommit(FI_ENUM& item, int index, FieldEditor& editor, EVENT_CODE event);

// Commits a value as a user typing it into the element's editor and pressing
// Enter would: the same protocol, with a HeadlessEditor showing the text.
// A button or choice list commits on leaving it (S_FOCUS_LOST for L_SELECT), since
// pressing a button steps past the wanted choice. Returns whether the value
// was accepted. A choice is matched ignoring letter case and blanks at its
// ends. Refused before the protocol, with a message and nothing changed: an
// array, an invalid index, a row not in use, a number that does not read as
// one, a text too long, a text that is no choice (the message lists them).
bool CommitText(FI_BASE& item, int index, std::string_view text,
                EVENT_CODE event = L_SELECT);

}  // namespace qpt
