// qpt fields [PATTERN] [--markdown]: the field reference. Every field of the
// dictionary (or those whose name or label PATTERN matches) with the form
// and label it is shown with, its unit, the values it takes, its default and
// the access level from which it can be changed; read from the dictionary,
// the layouts of the forms and the help topics' titles. --markdown writes
// the table that docs/fields.md holds.
#include <fnmatch.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/field_reference.h"
#include "datafile/configuration_file.h"
#include "datafile/field_dump.h"
#include "fields/field_list.h"
#include "fields/field_types.h"
#include "forms/edit_forms.h"

namespace qpt::cli {
namespace {

struct Row {
  std::string name, form, label, unit, values, defaultValue, level;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A pattern with * ? or [ is matched whole against the identifier or the
// name as listed (ARRAY.rows, NAME[ROW]), ignoring case; any other is looked
// for in the name and the label.
bool Matches(const std::string& pattern, const std::string& identifier, const std::string& name,
             const std::string& label) {
  if (pattern.empty()) return true;
  if (pattern.find_first_of("*?[") != std::string::npos) {
    return fnmatch(pattern.c_str(), identifier.c_str(), FNM_CASEFOLD) == 0 ||
           fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
  }
  const std::string wanted = Lower(pattern);
  return Lower(name).find(wanted) != std::string::npos ||
         Lower(label).find(wanted) != std::string::npos;
}

std::string NumberValues(const FI_INTEGER& number) {
  const auto shown = [&number](std::int32_t stored) {
    return number.FormatValue(number.FromStored(stored));
  };
  std::string text = shown(number.GetLowerBound()) + " to " + shown(number.GetUpperBound());
  if (const std::int32_t step = number.GetBetweenBound(); step > 1) {
    text += ", in steps of " + shown(step);
  }
  if (number.BoundFlags() & (bound_flag::kLower | bound_flag::kUpper | bound_flag::kStep)) {
    text += " (now; depends on other fields)";
  }
  return text;
}

std::string Values(const FI_BASE& item) {
  if (const FI_ARRAY* array = item.AsArray()) {
    return std::to_string(array->MinRows()) + " to " + std::to_string(array->MaxRows()) + " rows";
  }
  if (const FI_INTEGER* number = item.AsInteger()) return NumberValues(*number);
  if (const FI_STRING* text = item.AsString()) {
    return "text of up to " + std::to_string(text->ElementSize() - 1) + " characters";
  }
  if (const FI_CHOICE* choice = item.AsChoice()) return choice->ChoiceList();
  return "";
}

std::string Level(const FieldPlace& place, bool identity) {
  if (identity) return "read from the radio";
  if (place.form == nullptr) return "on no form";
  if (place.level >= kNoUserLevel) return "shown locked";
  return std::to_string(place.level);
}

Row Describe(BatchSession& session, const FieldPlace& place) {
  const FI_BASE& item = *place.item;
  Row row;
  row.name = item.Identifier();
  if (item.IsArray()) row.name += ".rows";
  if (item.GetArray() != nullptr) row.name += "[ROW]";
  row.form = place.form != nullptr ? place.form->menuText : "";
  row.label = place.label;
  row.unit = place.unit;
  row.values = Values(item);
  if (const FI_ARRAY* array = item.AsArray()) {
    row.defaultValue = std::to_string(array->DefaultRows());
  } else {
    row.defaultValue = DumpValue(item, 0);  // the defaults are loaded
  }
  row.level = Level(place, IsRadioIdentity(session.Data().Map(), item));
  return row;
}

void PrintText(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    std::printf("%s\n", r.name.c_str());
    const std::pair<const char*, const std::string*> lines[] = {
        {"form", &r.form},    {"label", &r.label},          {"unit", &r.unit},
        {"values", &r.values}, {"default", &r.defaultValue}, {"level", &r.level}};
    for (const auto& [title, text] : lines) {
      if (!text->empty()) std::printf("  %-8s %s\n", title, text->c_str());
    }
  }
}

// A table cell: a bar would end the cell.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

void PrintMarkdown(const std::vector<Row>& rows) {
  std::printf(
      "# Field reference\n\n"
      "Every field of a QPT configuration, as `qpt dump` names it, with the Edit\n"
      "form and label it is shown with, its unit, the values it takes, its default\n"
      "and the access level from which it can be changed. Written by `qpt fields\n"
      "--markdown` (the build makes it; a test compares this file with it).\n"
      "Values marked \"now\" depend on other fields and are given for the default\n"
      "configuration; `qpt fields` prints them, and the help (F1) gives them for the\n"
      "configuration being edited.\n\n"
      "| Field | Form | Label | Unit | Values | Default | Level |\n"
      "|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    std::printf("| `%s` | %s | %s | %s | %s | %s | %s |\n", r.name.c_str(), Cell(r.form).c_str(),
                Cell(r.label).c_str(), Cell(r.unit).c_str(), Cell(r.values).c_str(),
                Cell(r.defaultValue).c_str(), Cell(r.level).c_str());
  }
}

}  // namespace

int RunFields(int argc, char** argv) {
  CLI::App app("Lists the fields of a configuration with their forms, labels and values",
               "qpt fields");
  std::string pattern;
  bool markdown = false;
  app.add_option("PATTERN", pattern,
                 "only the fields whose name matches (with * ? [...]) or whose name or label "
                 "holds PATTERN, in any letter case")
      ->type_name("");
  app.add_flag("--markdown", markdown, "a Markdown table, as docs/fields.md holds it");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  BatchSession session;
  NewConfiguration(session.Data().Fields());
  std::vector<Row> rows;
  for (const FieldPlace& place : session.Reference().Places()) {
    Row row = Describe(session, place);
    if (Matches(pattern, place.item->Identifier(), row.name, row.label)) {
      rows.push_back(std::move(row));
    }
  }
  session.TakeMessages();
  if (rows.empty()) {
    std::fprintf(stderr, "qpt fields: no field matches \"%s\"\n", pattern.c_str());
    return kExitUsage;
  }
  if (markdown) {
    PrintMarkdown(rows);
  } else {
    PrintText(rows);
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitDone : kExitFile;
}

}  // namespace qpt::cli
