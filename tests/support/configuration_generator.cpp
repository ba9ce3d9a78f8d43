#include "support/configuration_generator.h"

#include <algorithm>

#include "datafile/configuration_file.h"
#include "datafile/field_assign.h"
#include "fields/edit_protocol.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"

namespace qpt::test {
namespace {

constexpr std::int32_t kChannelGrid = 12'500;  // on both frequency rasters

std::int32_t Draw(std::mt19937& random, std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(low, high)(random));
}

std::vector<std::string> Numbers(FI_INTEGER& number, std::mt19937& random, int count) {
  const std::int64_t low = number.GetLowerBound(), high = number.GetUpperBound();
  if (high < low) return {};
  std::int64_t unit = std::max<std::int32_t>(number.GetBetweenBound(), 1);
  std::int64_t base = low;
  if (number.Scale() == 1'000'000 && unit < kChannelGrid) {
    unit = kChannelGrid;
    base = (low + kChannelGrid - 1) / kChannelGrid * kChannelGrid;
  }
  if (base > high) return {};
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    const std::int64_t v = base + unit * Draw(random, 0, (high - base) / unit);
    out.push_back(number.FormatValue(number.FromStored(static_cast<std::int32_t>(v))));
  }
  return out;
}

std::vector<std::string> Texts(const FI_STRING& text, std::mt19937& random, int count) {
  static const std::string kAlphabets[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                                           "0123456789*#", "ABCDEFGHIJ -/"};
  const int most = std::max(text.ElementSize() - 1, 1);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    const std::string& alphabet = kAlphabets[static_cast<std::size_t>(i) % std::size(kAlphabets)];
    std::string value(static_cast<std::size_t>(Draw(random, 1, most)), ' ');
    for (char& c : value) c = alphabet[static_cast<std::size_t>(Draw(random, 0, alphabet.size() - 1))];
    if (value.back() == ' ') value.back() = 'X';
    out.push_back(value);
  }
  return out;
}

// Types candidates until one is taken; false when none is.
bool TypeSome(FI_BASE& item, int row, std::mt19937& random, int tries) {
  for (const std::string& text : CandidateValues(item, row, random, tries)) {
    const bool taken = CommitText(item, row * item.ElementsPerRow(), text);
    if (auto* screen = dynamic_cast<HeadlessScreen*>(&Screen())) screen->ClearMessages();
    if (taken) return true;
  }
  return false;
}

// The element's value as its editor shows it.
std::string Shown(const FI_BASE& item, int index) {
  if (const FI_INTEGER* number = item.AsInteger()) {
    return number->FormatValue(number->GetValue(index));
  }
  if (const FI_STRING* text = item.AsString()) return text->GetValue(index);
  if (const FI_CHOICE* choice = item.AsChoice()) return choice->GetEnumString(index);
  return {};
}

// A row's column as a technician leaves it: the value it shows confirmed
// (a new row's default is checked by the rules only so), or with even odds
// a value of its own; one the rules take.
void TypeCell(FI_BASE& member, int row, std::mt19937& random, bool keepShown) {
  const int index = row * member.ElementsPerRow();
  if (keepShown && random() % 2 == 0) {
    const bool taken = CommitText(member, index, Shown(member, index));
    if (auto* screen = dynamic_cast<HeadlessScreen*>(&Screen())) screen->ClearMessages();
    if (taken) return;
  }
  TypeSome(member, row, random, 40);
}

}  // namespace

std::vector<std::string> CandidateValues(FI_BASE& item, int row, std::mt19937& random,
                                         int count) {
  if (FI_ARRAY* array = item.GetArray()) {
    const int column = array->FindColumn(&item);
    Screen().TellCurrent(*array, static_cast<std::uint8_t>(std::max(column, 0)),
                         static_cast<std::uint8_t>(row));
  }
  if (FI_INTEGER* number = item.AsInteger()) return Numbers(*number, random, count);
  if (const FI_STRING* text = item.AsString()) return Texts(*text, random, count);
  std::vector<std::string> out;
  if (const FI_CHOICE* choice = item.AsChoice()) {
    for (int i = 0; i < count; ++i) {
      out.push_back(choice->GetChoice(Draw(random, 0, choice->ChoiceCount() - 1)).text);
    }
  }
  return out;
}

void TypeRandomConfiguration(CONFIGURATION& data, std::uint32_t seed, bool singleFields) {
  FIELD_LIST& fields = data.Fields();
  std::mt19937 random(seed);
  for (FI_BASE& item : fields) {
    if (!singleFields || item.IsArray() || item.GetArray() != nullptr) continue;
    if (random() % 2 == 0) TypeSome(item, 0, random, 8);
  }
  for (FI_BASE& item : fields) {
    FI_ARRAY* array = item.AsArray();
    if (array == nullptr) continue;
    for (int row = 0; row < array->RowsInUse(); ++row) {
      for (int c = 0; c < array->MemberCount(); ++c) TypeCell(*array->Member(c), row, random, true);
    }
    // A row the data file would not keep (nothing in it the radio stores)
    // is typed again with values of its own.
    for (int tries = 0; tries < 8 && array->RowsInUse() < array->MaxRows(); ++tries) {
      if (!AppendRow(*array)) break;
      const int row = array->RowsInUse() - 1;
      for (int c = 0; c < array->MemberCount(); ++c) {
        TypeCell(*array->Member(c), row, random, tries == 0);
      }
      KeepDataFileContent(fields, data.Map());
      if (array->RowsInUse() > row) tries = -1;  // kept: the next row starts afresh
    }
  }
  if (auto* screen = dynamic_cast<HeadlessScreen*>(&Screen())) screen->ClearMessages();
}

std::vector<std::string> TablesNotFull(const FIELD_LIST& fields) {
  std::vector<std::string> out;
  for (const FI_BASE& item : fields) {
    const FI_ARRAY* array = item.AsArray();
    if (array != nullptr && array->RowsInUse() < array->MaxRows()) {
      out.push_back(array->Identifier() + " has " + std::to_string(array->RowsInUse()) + " of " +
                    std::to_string(array->MaxRows()) + " rows");
    }
  }
  return out;
}

}  // namespace qpt::test
