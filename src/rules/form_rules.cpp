#include "rules/form_rules.h"

#include <string>

#include "fields/field_list.h"
#include "fields/field_screen.h"

namespace qpt {

namespace {

// Reports a callback the item's kind has no place for; false when so.
bool Fits(const FormRule& rule, bool present, bool fits, const char* role) {
  if (!present || fits) return true;
  const std::string id(rule.identifier);
  ShowFieldError("SYSTEM_ERROR! Field %s cannot take a %s callback", id.c_str(), role);
  return false;
}

bool AttachNumber(FI_INTEGER& item, const FormRule& rule) {
  if (rule.defaultValue) item.SetDefaultCallback(rule.defaultValue);
  if (rule.lower) item.SetLowerCallback(rule.lower);
  if (rule.upper) item.SetUpperCallback(rule.upper);
  if (rule.step) item.SetStepCallback(rule.step);
  if (rule.rule) item.SetRule(rule.rule);
  const bool text = Fits(rule, rule.defaultText != nullptr, false, "default text");
  return Fits(rule, rule.check != nullptr, false, "check") && text;
}

bool AttachText(FI_STRING& item, const FormRule& rule) {
  if (rule.defaultText) item.SetDefaultCallback(rule.defaultText);
  if (rule.check) item.SetCheck(rule.check);
  if (rule.rule) item.SetRule(rule.rule);
  const bool numeric = rule.defaultValue || rule.lower || rule.upper || rule.step;
  return Fits(rule, numeric, false, "numeric");
}

bool AttachChoice(FI_CHOICE& item, const FormRule& rule) {
  if (rule.check) item.SetCheck(rule.check);
  if (rule.rule) item.SetRule(rule.rule);
  const bool numeric = rule.defaultValue || rule.lower || rule.upper || rule.step;
  const bool text = Fits(rule, rule.defaultText != nullptr, false, "default text");
  return Fits(rule, numeric, false, "numeric") && text;
}

bool Attach(FI_BASE& item, const FormRule& rule) {
  if (FI_INTEGER* number = item.AsInteger()) return AttachNumber(*number, rule);
  if (FI_STRING* text = item.AsString()) return AttachText(*text, rule);
  if (FI_CHOICE* choice = item.AsChoice()) return AttachChoice(*choice, rule);
  return Fits(rule, true, false, "field");  // an array takes no callback
}

}  // namespace

int AttachFormRules(FIELD_LIST& list, std::span<const FormRule> rules) {
  int failed = 0;
  for (const FormRule& rule : rules) {
    FI_BASE* item = list.FindByIdentifier(rule.identifier);
    if (!item) {
      const std::string id(rule.identifier);
      ShowFieldError("SYSTEM_ERROR! Field %s does not exist for its rules", id.c_str());
      ++failed;
    } else if (!Attach(*item, rule)) {
      ++failed;
    }
  }
  return failed;
}

}  // namespace qpt
