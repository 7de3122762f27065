#pragma once
// Runs a piece of a test in a forked process: for what must not touch the test
// process (dropping privileges, a file size limit, being killed).

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testing_support {

/// Runs `body` in a forked child. The body answers "" when all is well, or
/// what went wrong; a crash or kill shows as the signal.
inline std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(fds[0]);
    std::string problem = body();
    if (::write(fds[1], problem.data(), problem.size()) < 0) ::_exit(3);
    ::_exit(problem.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0 && problem.empty()) return "child exited " + std::to_string(WEXITSTATUS(status));
  return problem;
}

}  // namespace testing_support
