// Runs a program as a user would from a shell, capturing what it prints.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexilor::testing {

struct RunResult {
  int exitCode = -1;  //!< -1 when the program did not exit normally
  int signal = 0;     //!< the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

//! Faults the program meets, set up in its process before it starts.
struct ProcessSetup {
  //! RLIMIT_FSIZE in bytes: a file cannot grow past it, as on a full disk.
  //! SIGXFSZ keeps its default action (ending the program) unless the
  //! program ignores it itself.
  std::optional<rlim_t> FileSizeLimit;
  //! Variables added to the environment ("LD_PRELOAD", ...).
  std::vector<std::pair<std::string, std::string>> Environment;
  //! The program's working folder; empty: the test's own.
  std::string WorkingFolder;
};

//! A program started and not yet waited for.
class StartedProgram {
 public:
  //! Starts program with arguments, stdin empty, stdout and stderr going to
  //! the files folder/NAME.out and folder/NAME.err.
  StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& folder, const std::string& name,
                 const ProcessSetup& setup = {});
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  //! What it printed so far on stderr.
  std::string ErrorsSoFar() const;
  //! Waits for its end.
  RunResult Wait();

 private:
  pid_t pid_ = -1;
  std::string out_;
  std::string err_;
};

//! Runs program with arguments, stdin empty, stdout and stderr captured
//! through files in folder.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const ProcessSetup& setup = {});

//! The text of a file (empty when it cannot be read).
std::string ReadText(const std::string& fileName);

//! The arguments of `vexilor-cli column` for an example of examples/: its
//! options file, one argument a line, '#' starting a comment, the data file
//! named relative to the example's folder.
std::vector<std::string> ExampleArguments(const std::string& name);

}  // namespace vexilor::testing
