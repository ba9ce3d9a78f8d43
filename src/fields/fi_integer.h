// FI_INTEGER: a number held as a 32-bit signed integer in stored units (the
// shown value times the item's scale), with bounds, a step and a default,
// each a constant or a callback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fi_base.h"

namespace qpt {

class FI_INTEGER : public FI_BASE {
 public:
  // Constants in stored units; boundFlags (bound_flag::) marks the ones a
  // callback supplies (0 until one is attached).
  struct Setup {
    std::int32_t defaultValue = 0;
    std::int32_t lowerBound = 0;
    std::int32_t upperBound = 0;
    std::int32_t step = 0;          // 0: no step check
    std::uint8_t boundFlags = 0;
    std::uint8_t scaleFlags = 0;    // scale_flag::
    std::uint8_t decimals = 0;
  };

  FI_INTEGER(std::string_view identifier, FI_ARRAY* array, const Setup& setup,
             const FieldShape& shape = {});

  // Values. An invalid index shows its message; GetValue yields 0 and
  // SetValue/OrStoredValue store nothing and return false. No bounds here.
  double GetValue(int index) const;
  bool SetValue(double value, int index);
  std::int32_t GetStoredValue(int index) const;
  bool OrStoredValue(std::int32_t bits, int index);

  // Shown value <-> stored units. ToStored rounds halves away from zero and
  // saturates at the 32-bit range (a NaN stores 0).
  std::int32_t ToStored(double value) const;
  double FromStored(std::int32_t stored) const;
  std::int32_t Scale() const;
  int Decimals() const { return decimals_; }
  bool ShowsZeroEmpty() const { return (scaleFlags_ & scale_flag::kZeroEmpty) != 0; }
  // The value as an editor shows it: "%.*f" with the item's decimals.
  std::string FormatValue(double value) const;

  // Default and bounds in stored units, from the constant or the callback (a
  // missing callback yields 0). GetBetweenBound is the step.
  double GetDefaultData() const;
  std::int32_t GetLowerBound() const;
  std::int32_t GetUpperBound() const;
  std::int32_t GetBetweenBound() const;

  // The bounds check of a number an editor holds: 0 accepted, -1 rejected
  // with its message in the error window.
  int CheckBounds(const FieldEditor& editor);

  // Callbacks, attached by the form rules after the dictionary is built.
  // Attaching a bound callback sets its boundFlags bit.
  void SetDefaultCallback(ValueCallback callback);
  void SetLowerCallback(ValueCallback callback);
  void SetUpperCallback(ValueCallback callback);
  void SetStepCallback(ValueCallback callback);
  void SetRule(RuleCallback rule) { rule_ = std::move(rule); }
  const RuleCallback& Rule() const { return rule_; }
  bool HasRule() const { return static_cast<bool>(rule_); }

  std::uint8_t BoundFlags() const { return boundFlags_; }
  std::uint8_t ScaleFlags() const { return scaleFlags_; }
  // The constants as created (0 where the dictionary says dynamic).
  const Setup& Constants() const { return constants_; }

 private:
  std::int32_t Resolve(std::uint8_t bit, std::int32_t constant,
                       const ValueCallback& callback) const;

  Setup constants_;
  std::uint8_t boundFlags_;
  std::uint8_t scaleFlags_;
  std::uint8_t decimals_;
  ValueCallback default_, lower_, upper_, step_;
  RuleCallback rule_;
  std::vector<std::int32_t> values_;
};

}  // namespace qpt
