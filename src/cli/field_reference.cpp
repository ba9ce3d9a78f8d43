#include "cli/field_reference.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "fields/dictionary/dictionary.h"
#include "fields/field_list.h"
#include "forms/edit_forms.h"
#include "help/topic_index.h"

namespace qpt::cli {
namespace {

// A prompt that names a field holds a word; "-", "/" or a unit letter do not.
bool IsWord(const char* text) {
  if (text == nullptr) return false;
  int letters = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (std::isalpha(static_cast<unsigned char>(*c))) ++letters;
  }
  return letters >= 2;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words on the last line of a text block (the column headings over a
// table) that stand over the columns from `column`, `width` wide: the group
// of words (words one blank apart) that overlaps them most, else "".
std::string ColumnHeading(const FORM_ELEMENT& block, int column, int width) {
  const std::string text = block.text != nullptr ? block.text : "";
  const std::string line = text.substr(text.rfind('\n') + 1);
  std::string best;
  int bestOverlap = 0;
  for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
    std::size_t end = line.find("  ", at);
    if (end == std::string::npos) end = line.size();
    const int first = block.column + static_cast<int>(at);
    const int last = block.column + static_cast<int>(end);
    const int overlap = std::min(last, column + width) - std::max(first, column);
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = line.substr(at, end - at);
    }
    at = line.find_first_not_of(' ', end);
  }
  return best;
}

class Builder {
 public:
  Builder(const FIELD_LIST& fields, const std::string& helpFile, std::vector<FieldPlace>& places)
      : help_(helpFile), places_(places) {
    for (const FI_BASE& item : fields) {
      index_.emplace(item.Identifier(), places_.size());
      FieldPlace place;
      place.item = &item;
      places_.push_back(std::move(place));
    }
  }

  // The layout's own words: a prompt left of the editor that holds a word
  // is its label, one right of it its unit.
  void Field(const EditForm& form, const FORM_ELEMENT& e) {
    FieldPlace* place = Claim(e.text, form);
    if (place == nullptr) return;
    place->level = std::max<int>(form.level, e.level);
    place->help = e.help;
    for (const auto& [text, column] : {std::pair{e.prompt, e.promptColumn},
                                       std::pair{e.prompt2, e.prompt2Column}}) {
      if (text == nullptr || *text == '\0') continue;
      if (column < e.column && place->label.empty() && IsWord(text)) place->label = Trimmed(text);
      if (column > e.column && place->unit.empty()) place->unit = Trimmed(text);
    }
    Finish(*place);
  }

  // A table's columns are labelled by headings in free text; the help
  // topic of each column names it instead, and where columns share a topic
  // the heading above each tells them apart.
  void RowGroup(const EditForm& form, const FORM_ELEMENT& e, const FORM_ELEMENT* heading) {
    FieldPlace* array = Claim(e.text, form);
    if (array != nullptr) array->level = std::max<int>(form.level, e.level);
    std::vector<std::pair<FieldPlace*, const FORM_MEMBER*>> columns;
    for (const FORM_MEMBER& m : e.members) {
      FieldPlace* place = Claim(m.identifier, form);
      if (place == nullptr) continue;
      place->level = std::max<int>(form.level, m.level);
      place->help = m.help;
      if (m.promptColumn < m.column && IsWord(m.prompt)) place->label = Trimmed(m.prompt);
      Finish(*place);
      columns.emplace_back(place, &m);
    }
    if (columns.empty()) return;
    const std::string shared = columns.front().first->label;
    const bool same = columns.size() > 1 &&
                      std::all_of(columns.begin(), columns.end(),
                                  [&](const auto& c) { return c.first->label == shared; });
    // The table is named by what its columns' topics share: "Conventional
    // Channel" of "Conventional Channel - Rx Frequency", or the one topic.
    if (array != nullptr && array->label.empty()) {
      const std::size_t dash = shared.find(" - ");
      array->label = same ? shared : dash != std::string::npos ? shared.substr(0, dash) : "";
    }
    if (!same || heading == nullptr) return;
    for (auto& [place, m] : columns) {
      const std::string title = ColumnHeading(*heading, e.column + 1 + m->column,
                                              std::max(m->width, 1));
      if (!title.empty()) place->label += " - " + title;
    }
  }

 private:
  // The place of an identifier not yet placed by an earlier form.
  FieldPlace* Claim(const char* identifier, const EditForm& form) {
    const auto it = index_.find(identifier);
    if (it == index_.end()) return nullptr;
    FieldPlace& place = places_[it->second];
    if (place.form != nullptr) return nullptr;
    place.form = &form;
    return &place;
  }

  void Finish(FieldPlace& place) {
    if (place.label.empty() && help_.HasTopic(place.help)) {
      if (auto topic = help_.Read(place.help)) place.label = Trimmed(topic->title);
    }
    if (place.unit.empty()) {
      if (const FI_INTEGER* number = place.item->AsInteger()) place.unit = ScaledUnit(*number);
    }
  }

  TOPIC_INDEX help_;
  std::vector<FieldPlace>& places_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace

FieldReference::FieldReference(const FIELD_LIST& fields, const std::string& helpFile) {
  Builder builder(fields, helpFile, places_);
  for (const EditForm& form : EditForms()) {
    if (form.layout == nullptr) continue;
    const FORM_ELEMENT* heading = nullptr;  // the text block last placed
    for (const FORM_ELEMENT& e : form.layout()) {
      if (e.kind == FORM_ELEMENT::kTextBlock) heading = &e;
      if (e.kind == FORM_ELEMENT::kField) builder.Field(form, e);
      if (e.kind == FORM_ELEMENT::kRowGroup) builder.RowGroup(form, e, heading);
    }
  }
}

const FieldPlace* FieldReference::Find(std::string_view identifier) const {
  for (const FieldPlace& place : places_) {
    if (place.item->Identifier() == identifier) return &place;
  }
  return nullptr;
}

std::string DescribeElement(const FieldPlace& place, int row) {
  std::string text = place.item->Identifier();
  if (place.item->GetArray() != nullptr) text += "[" + std::to_string(row) + "]";
  if (place.form != nullptr) text += " on \"" + std::string(place.form->menuText) + "\"";
  if (!place.label.empty()) text += " (" + place.label + ")";
  return text;
}

}  // namespace qpt::cli
