/*
 * Builds the message of a NumericFailure as "routine: what (value)", giving for example
 * "NewtonSolve: zero difference step (0)".
 */
#include "engine/shell/failures.h"

#include <cmath>

#include "engine/shell/format.h"

namespace vexilor {

NumericFailure::NumericFailure(std::string routine, std::string what, long double value)
    : std::runtime_error(routine + ": " + what + " (" + Format("%.18Lg", value) + ")"),
      routine_(std::move(routine)),
      value_(value) {}

}  // namespace vexilor
