/*
 * Starts a program in a child process with stdin from /dev/null and stdout and stderr sent to
 * files, so tests can read its output during the run or after it. The StartedProgram constructor
 * builds a null-terminated argv from its own strings, sets the requested environment variables in
 * the parent, forks, and then restores the parent's environment; the child goes on through Exec.
 * Wait reaps the child once, records its exit code or signal and reads both files. The destructor
 * waits if Wait was never called, and RunProgram starts and waits in one call under the name
 * "run".
 */
#include "cli/cli_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vexilor::testing {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Exec(const std::string& program, const std::vector<char*>& argv,
                       const std::string& out, const std::string& err, const ProcessSetup& setup) {
  const int input = ::open("/dev/null", O_RDONLY);
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Exit status 127 marks a child that could not open its files, change folder or exec; the parent
  // sees it as an ordinary exit code.
  if (input < 0 || output < 0 || errors < 0) ::_exit(127);
  ::dup2(input, 0);
  ::dup2(output, 1);
  ::dup2(errors, 2);
  if (!setup.WorkingFolder.empty() && ::chdir(setup.WorkingFolder.c_str()) != 0) ::_exit(127);
  // A test process may ignore SIGXFSZ; the program gets the default.
  ::signal(SIGXFSZ, SIG_DFL);
  if (setup.FileSizeLimit) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the hard limit read by getrlimit stays as it was.
    limit.rlim_cur = *setup.FileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

std::string ReadText(const std::string& fileName) {
  // Binary mode keeps the bytes as written, so \r\n stays. A file that cannot be opened gives an
  // empty string.
  std::ifstream file(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> ExampleArguments(const std::string& name) {
  const std::string folder = std::string(VEXILOR_EXAMPLES_DIR) + "/" + name;
  std::vector<std::string> arguments = {"column"};
  std::ifstream file(folder + "/options");
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') arguments.push_back(line);
  // After the leading "column", the first option line is the data file, and it is made into a path
  // inside the example's folder.
  arguments[1] = folder + "/" + arguments[1];
  return arguments;
}

StartedProgram::StartedProgram(const std::string& program,
                               const std::vector<std::string>& arguments, const std::string& folder,
                               const std::string& name, const ProcessSetup& setup)
    : out_(folder + "/" + name + ".out"), err_(folder + "/" + name + ".err") {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into words, which lives until the end of the constructor, past the fork; the
  // child's copy of memory keeps those pointers valid up to execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The environment is set in the parent: setenv is not safe after fork.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const auto& [variable, value] : setup.Environment) {
    const char* old = std::getenv(variable.c_str());
    // An unset variable is remembered as nullopt so that afterwards it is unset again rather than
    // set to empty.
    saved.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(variable.c_str(), value.c_str(), 1);
  }
  pid_ = ::fork();
  if (pid_ == 0) Exec(program, argv, out_, err_, setup);
  // Only the parent reaches this loop, since the child never returns from Exec.
  for (const auto& [variable, old] : saved) {
    if (old) {
      ::setenv(variable.c_str(), old->c_str(), 1);
    } else {
      ::unsetenv(variable.c_str());
    }
  }
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0) Wait();
}

std::string StartedProgram::ErrorsSoFar() const {
  return ReadText(err_);
}

RunResult StartedProgram::Wait() {
  RunResult result;
  int status = 0;
  // A failed waitpid, or a pid_ that was already waited for (-1), leaves exitCode at -1 and signal
  // at 0.
  if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  // pid_ becomes -1 in every case, so the destructor never waits a second time.
  pid_ = -1;
  // The files are read even when the wait failed.
  result.out = ReadText(out_);
  result.err = ReadText(err_);
  return result;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const ProcessSetup& setup) {
  return StartedProgram(program, arguments, folder, "run", setup).Wait();
}

}  // namespace vexilor::testing
