// Exit codes of vexilor-cli and the failures that carry codes 2 and 4.
#pragma once

#include <stdexcept>

#include "engine/shell/failures.h"

namespace vexilor::cli {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitUsage = 1,          //!< the command line itself is wrong
  kExitBadInput = 2,       //!< unreadable or malformed file, invalid value, unusable output name
  kExitNoConvergence = 3,  //!< the calculation failed or did not converge
  kExitOutputFailed = 4,   //!< a file or the database could not be written (full disk, busy)
};

//! A value given on the command line or read from a file is not usable; the
//! message says which and why. Ends the command with kExitBadInput.
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

//! A file the command was to write could not be written; the message says
//! which and why. Ends the command with kExitOutputFailed.
class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

//! The exit code of a program-ending message: the calculation failed on
//! valid input (3), or what it was given cannot be used (2).
inline int ExitCodeOf(const ProgramTermination& termination) {
  return termination.Cause() == TerminationCause::CalculationFailed ? kExitNoConvergence
                                                                    : kExitBadInput;
}

}  // namespace vexilor::cli
