#include "fields/fi_integer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "fields/field_editor.h"
#include "fields/field_screen.h"
#include "state/state.h"

namespace qpt {

FI_INTEGER::FI_INTEGER(std::string_view identifier, FI_ARRAY* array, const Setup& setup,
                       const FieldShape& shape)
    : FI_BASE(field_flag::kNumeric, identifier, array, shape),
      constants_(setup),
      boundFlags_(setup.boundFlags),
      scaleFlags_(setup.scaleFlags),
      decimals_(setup.decimals),
      values_(static_cast<std::size_t>(TotalElements()), 0) {
  const std::int32_t start = ToStored(GetDefaultData());
  for (auto& value : values_) value = start;
}

double FI_INTEGER::GetValue(int index) const {
  if (!IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid in FI_INTEGER::GetValue()", index);
    return 0;
  }
  return FromStored(values_[static_cast<std::size_t>(index)]);
}

bool FI_INTEGER::SetValue(double value, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid in FI_INTEGER::SetValue()", index);
    return false;
  }
  values_[static_cast<std::size_t>(index)] = ToStored(value);
  return true;
}

std::int32_t FI_INTEGER::GetStoredValue(int index) const { return ToStored(GetValue(index)); }

bool FI_INTEGER::OrStoredValue(std::int32_t bits, int index) {
  if (!IsValidIndex(index)) {
    ShowFieldError("ERROR! Index %d is invalid in FI_INTEGER::SetValue()", index);
    return false;
  }
  values_[static_cast<std::size_t>(index)] |= bits;
  return true;
}

std::int32_t FI_INTEGER::Scale() const {
  if (scaleFlags_ & scale_flag::kMega) return 1000000;
  if (scaleFlags_ & scale_flag::kKilo) return 1000;
  std::int32_t scale = 1;
  for (int i = 0; i < decimals_ && scale <= 100000000; ++i) scale *= 10;
  return scale;
}

std::int32_t FI_INTEGER::ToStored(double value) const {
  // Halves away from zero; out-of-range values saturate instead of
  // overflowing, so the bounds check rejects them.
  const double x = std::round(value * Scale());
  if (std::isnan(x)) return 0;
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (x <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (x >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(x);
}

double FI_INTEGER::FromStored(std::int32_t stored) const {
  return static_cast<double>(stored) / Scale();
}

std::string FI_INTEGER::FormatValue(double value) const {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", int{decimals_}, value);
  return text;
}

std::int32_t FI_INTEGER::Resolve(std::uint8_t bit, std::int32_t constant,
                                 const ValueCallback& callback) const {
  if (!(boundFlags_ & bit)) return constant;
  return callback ? callback() : 0;
}

double FI_INTEGER::GetDefaultData() const {
  return FromStored(Resolve(bound_flag::kDefault, constants_.defaultValue, default_));
}
std::int32_t FI_INTEGER::GetLowerBound() const {
  return Resolve(bound_flag::kLower, constants_.lowerBound, lower_);
}
std::int32_t FI_INTEGER::GetUpperBound() const {
  return Resolve(bound_flag::kUpper, constants_.upperBound, upper_);
}
std::int32_t FI_INTEGER::GetBetweenBound() const {
  return Resolve(bound_flag::kStep, constants_.step, step_);
}

void FI_INTEGER::SetDefaultCallback(ValueCallback callback) {
  default_ = std::move(callback);
  boundFlags_ = static_cast<std::uint8_t>(boundFlags_ | bound_flag::kDefault);
}
void FI_INTEGER::SetLowerCallback(ValueCallback callback) {
  lower_ = std::move(callback);
  boundFlags_ = static_cast<std::uint8_t>(boundFlags_ | bound_flag::kLower);
}
void FI_INTEGER::SetUpperCallback(ValueCallback callback) {
  upper_ = std::move(callback);
  boundFlags_ = static_cast<std::uint8_t>(boundFlags_ | bound_flag::kUpper);
}
void FI_INTEGER::SetStepCallback(ValueCallback callback) {
  step_ = std::move(callback);
  boundFlags_ = static_cast<std::uint8_t>(boundFlags_ | bound_flag::kStep);
}

namespace {

// floor(v / step) on integers.
std::int64_t FloorDiv(std::int64_t v, std::int64_t step) {
  std::int64_t q = v / step;
  if ((v % step != 0) && ((v < 0) != (step < 0))) --q;
  return q;
}

}  // namespace

int FI_INTEGER::CheckBounds(const FieldEditor& editor) {
  if (devicesSuspended != 0) return 0;  // working off queued events, devices off
  const std::int64_t v = ToStored(editor.Number());
  const std::int32_t upper = GetUpperBound();
  const std::int32_t lower = GetLowerBound();
  const std::int32_t step = GetBetweenBound();
  const std::int64_t q = step != 0 ? std::llabs(FloorDiv(v, step)) : -1;

  // The message window moves the focus: its editor events must run nothing.
  constexpr std::uint16_t kGuard = field_flag::kRulesSuspended | field_flag::kCallbackRunning;
  const std::uint16_t before = Flags() & kGuard;
  SetFlags(kGuard);
  FI_BASE* current = editor.WindowCurrentItem();
  if (current != nullptr) current->SetFlags(kGuard);

  // A constant 0 bound or step is skipped during the final validation; a
  // callback's never is.
  const bool finalRun = finalValidationActive != 0;
  const auto skipped = [&](std::uint8_t bit, std::int32_t constant) {
    return finalRun && !(boundFlags_ & bit) && constant == 0;
  };
  const int d = decimals_;
  const double shown = FromStored(static_cast<std::int32_t>(v));
  int result = 0;
  if (!skipped(bound_flag::kLower, constants_.lowerBound) && lower > v) {
    ShowFieldError("ERROR! Out of bounds - %.*f is less than %.*f", d, shown, d,
                   FromStored(lower));
    result = -1;
  } else if (!skipped(bound_flag::kUpper, constants_.upperBound) && upper < v) {
    ShowFieldError("ERROR! Out of bounds - %.*f is greater than %.*f", d, shown, d,
                   FromStored(upper));
    result = -1;
  } else if (!skipped(bound_flag::kStep, constants_.step) && q > -1 &&
             std::int64_t{step} * q != std::llabs(v)) {
    ShowFieldError("ERROR! Out of bounds - %.*f is not a multiple of %.*f", d, shown, d,
                   FromStored(step));
    result = -1;
  }

  if (current != nullptr && current != this) current->ClearFlags(kGuard);
  ClearFlags(kGuard);
  SetFlags(before);
  return result;
}

}  // namespace qpt
