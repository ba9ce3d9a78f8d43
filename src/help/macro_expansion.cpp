#include "help/macro_expansion.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "fields/text_format.h"
#include "help/help_macros.h"
#include "help/help_number.h"

namespace qpt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the reader stops inside an expression.
bool IsStop(char c) {
  return c == '"' || c == '(' || c == ')' || c == ',' || HELP_NUMBER::IsOperator(c) ||
         IsDigit(c);
}
// An identifier may hold digits.
bool IsIdentifierStop(char c) { return !IsDigit(c) && IsStop(c); }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!IsBlank(c)) out += c;
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

struct CALL_ARGUMENTS {
  std::string identifier;
  int index = 0;
};

class EXPANDER {
 public:
  EXPANDER(std::string_view body, const FIELD_LIST& fields) : b_(body), fields_(fields) {}

  std::string Run() {
    while (at_ < b_.size() && !full_) {
      const char c = b_[at_++];
      if (c == '"') {
        Expression();
      } else {
        Append(std::string_view(&c, 1));
      }
    }
    return std::move(out_);
  }

 private:
  bool AtEnd() const { return at_ >= b_.size(); }

  // Copies into the text shown, which never passes the length of the body.
  void Append(std::string_view text) {
    const std::size_t room = b_.size() - out_.size();
    out_.append(text.substr(0, room));
    if (out_.size() >= b_.size()) full_ = true;
  }

  void Error(const std::string& text) { Screen().ShowError(text); }

  // Skips to the first character for which stop holds (or the end); gives
  // what was skipped.
  template <class Stop>
  std::string_view SkipTo(Stop stop) {
    const std::size_t start = at_;
    while (!AtEnd() && !stop(b_[at_])) ++at_;
    return b_.substr(start, at_ - start);
  }

  // ---- one expression ------------------------------------------------------

  void Expression() {
    value_.reset();
    op_ = 0;
    ended_ = false;
    while (!ended_ && !full_) Item();
    if (value_ && !full_) Append(value_->Format());
    value_.reset();
    op_ = 0;
  }

  void Item() {
    const std::string_view skipped = SkipTo(IsStop);
    if (AtEnd()) {
      Error(kHelpSyntaxError);  // no closing double quote
      ended_ = true;
      return;
    }
    const char c = b_[at_];
    if (c == '"') {
      ++at_;
      ended_ = true;
    } else if (HELP_NUMBER::IsOperator(c)) {
      ++at_;
      Operator(c);
    } else if (IsDigit(c)) {
      if (auto n = ReadNumber()) Number(*n);
    } else if (c == '(') {
      ++at_;
      Call(WithoutBlanks(skipped));
    } else {  // ")" or ","
      ++at_;
      Error(kHelpSyntaxError);
    }
  }

  std::optional<std::int64_t> ReadNumber() {
    std::int64_t n = 0;
    bool overflow = false;
    while (!AtEnd() && IsDigit(b_[at_])) {
      const int digit = b_[at_++] - '0';
      overflow = overflow || __builtin_mul_overflow(n, std::int64_t{10}, &n) ||
                 __builtin_add_overflow(n, std::int64_t{digit}, &n);
    }
    if (overflow) {
      Error(kHelpOutOfRange);
      return std::nullopt;
    }
    return n;
  }

  void Operator(char op) {
    if (!value_) {
      Error(kHelpSyntaxError);
      return;
    }
    op_ = op;  // a later operator replaces an earlier one
  }

  void Number(std::int64_t n) {
    if (!value_) {
      value_ = HELP_NUMBER(n);
    } else if (op_ == 0) {
      Error(kHelpSyntaxError);  // two numbers with no operator: the second is dropped
    } else {
      value_ = value_->Apply(op_, n);
      op_ = 0;
      if (!value_) Error(kHelpOutOfRange);
    }
  }

  void Text(std::string_view text) {
    Append(text.substr(0, kHelpTextResultLength));
    value_.reset();
    op_ = 0;
  }

  // ---- macro calls ---------------------------------------------------------

  void Call(const std::string& name) {
    const HELP_MACRO* macro = FindHelpMacro(name);
    if (macro == nullptr) {
      Error(FormatText(kHelpNoMacro, name.c_str()));
      SkipCall();
      return;
    }
    CALL_ARGUMENTS args;
    if (!ReadArguments(*macro, args)) return;
    const FI_BASE* item = nullptr;
    const char* id = args.identifier.c_str();
    if (macro->arguments != MacroArguments::kNone) {
      item = fields_.FindByIdentifier(args.identifier);
      if (item == nullptr) {
        Error(FormatText(macro->namesArray ? kHelpNoArray : kHelpNoField, id));
        return;
      }
    }
    const MACRO_VALUE v = macro->value(item, args.index);
    switch (v.kind) {
      case MACRO_VALUE::kNumber:
        Number(v.number);
        break;
      case MACRO_VALUE::kText:
        Text(v.text);
        break;
      case MACRO_VALUE::kWrongKind:
        Error(macro->namesArray ? FormatText(kHelpNoArray, id)
                                : FormatText(kHelpWrongKind, std::string(macro->name).c_str(), id));
        break;
      case MACRO_VALUE::kNothing:
        break;
    }
  }

  // Reads the arguments up to and with the closing ")". False when the call
  // gives nothing: a message was shown, or the expression ended.
  bool ReadArguments(const HELP_MACRO& macro, CALL_ARGUMENTS& args) {
    switch (macro.arguments) {
      case MacroArguments::kNone:
        SkipTo([](char c) { return c == ')' || c == '"'; });
        return Expect(')');
      case MacroArguments::kIdentifier:
        args.identifier = WithoutBlanks(SkipTo(IsIdentifierStop));
        return Expect(')');
      case MacroArguments::kIdentifierAndIndex:
        args.identifier = WithoutBlanks(SkipTo(IsIdentifierStop));
        return Expect(',') && ReadIndex(args.index);
    }
    return false;
  }

  // The index: a decimal number written before the ")". One that begins
  // with an operator is refused by name; one that is no number gives
  // nothing, without a message.
  bool ReadIndex(int& index) {
    SkipTo(IsStop);
    if (AtEnd() || !(IsDigit(b_[at_]) || HELP_NUMBER::IsOperator(b_[at_]))) {
      if (!AtEnd() && b_[at_] == ')') {
        ++at_;
        return false;
      }
      return Expect(')');  // the closing quote or a misplaced "(" or ","
    }
    if (HELP_NUMBER::IsOperator(b_[at_])) {
      const std::string written = Trimmed(SkipTo([](char c) { return c == ')' || c == '"'; }));
      Error(FormatText(kHelpBadIndex, written.c_str()));
      SkipCall();
      return false;
    }
    std::int64_t n = 0;
    while (!AtEnd() && IsDigit(b_[at_])) {
      n = std::min<std::int64_t>(n * 10 + (b_[at_++] - '0'), std::numeric_limits<int>::max());
    }
    index = static_cast<int>(n);
    SkipTo([](char c) { return !IsBlank(c); });
    return Expect(')');
  }

  // The character the call needs next. At the closing double quote the
  // expression ends; anything else is a syntax error, after which reading
  // goes on past the call's ")".
  bool Expect(char wanted) {
    if (AtEnd()) {
      Error(kHelpSyntaxError);
      ended_ = true;
      return false;
    }
    const char c = b_[at_];
    if (c == wanted) {
      ++at_;
      return true;
    }
    if (c == '"') {
      ++at_;
      ended_ = true;
      return false;
    }
    Error(kHelpSyntaxError);
    SkipCall();
    return false;
  }

  // Past the rest of a faulty call: after its ")", or the expression ends
  // at the closing double quote or the end of the body.
  void SkipCall() {
    SkipTo([](char c) { return c == ')' || c == '"'; });
    if (AtEnd()) {
      ended_ = true;
      return;
    }
    if (b_[at_] == '"') ended_ = true;
    ++at_;
  }

  std::string_view b_;
  std::size_t at_ = 0;
  const FIELD_LIST& fields_;
  std::string out_;
  bool full_ = false;   // the text shown has the length of the body
  bool ended_ = false;  // the current expression is over
  std::optional<HELP_NUMBER> value_;
  char op_ = 0;
};

}  // namespace

std::string ExpandMacros(std::string_view body, const FIELD_LIST& fields) {
  return EXPANDER(body, fields).Run();
}

}  // namespace qpt
