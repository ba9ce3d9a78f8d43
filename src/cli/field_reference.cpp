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
  // topic of each column names it instead.
  void RowGroup(const EditForm& form, const FORM_ELEMENT& e) {
    FieldPlace* array = Claim(e.text, form);
    if (array != nullptr) array->level = std::max<int>(form.level, e.level);
    for (const FORM_MEMBER& m : e.members) {
      FieldPlace* place = Claim(m.identifier, form);
      if (place == nullptr) continue;
      place->level = std::max<int>(form.level, m.level);
      place->help = m.help;
      if (m.promptColumn < m.column && IsWord(m.prompt)) place->label = Trimmed(m.prompt);
      Finish(*place);
      // The table is named by what its columns' topics share: "Conventional
      // Channel" of "Conventional Channel - Rx Frequency".
      if (array != nullptr && array->label.empty()) {
        const std::size_t dash = place->label.find(" - ");
        if (dash != std::string::npos) array->label = place->label.substr(0, dash);
      }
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
    for (const FORM_ELEMENT& e : form.layout()) {
      if (e.kind == FORM_ELEMENT::kField) builder.Field(form, e);
      if (e.kind == FORM_ELEMENT::kRowGroup) builder.RowGroup(form, e);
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
