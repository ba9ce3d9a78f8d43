// Rules of the "Unit - External Call Facility" form: the emergency call
// request string and the silent SOS call. SOS calls need an ECR string, and
// their retries and times mean something only while SOS calls are enabled;
// the call time limit must cover the transmit and receive times together.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/unit/unit_rules.h"

namespace qpt {

inline constexpr std::string_view kEcrCallStringMessage =
    "ECR CALL STRING may contain the following characters \t\t\t\t\t\t\t\t\t\t\t  "
    "'0' - '9', '*' and '#' ";
inline constexpr std::string_view kCallTimeLimitMessage =
    "The CALL TIME LIMIT must be greater \t\t\t\t\t\t\t\t\t\t\t  than or equal to the sum of "
    "the RX TIME and TX TIME.";
inline constexpr std::string_view kTxRxTimeMessage =
    "The sum of the TX TIME and the RX TIME must \t\t\t\t\t\t\t\t\t\t\t  be less than or equal "
    "to the CALL TIME LIMIT.";

// Whether an SOS call of `limit` seconds leaves room for `tx` + `rx`.
bool SosTimesFit(std::int32_t limit, std::int32_t tx, std::int32_t rx);

std::span<const FormRule> ExternalCallRules();

}  // namespace qpt
