/*
 * Starts programs with fork and exec, then measures how long they take and how much memory they
 * use. A pipe carries word back from the child: its ready byte, any text after it, or an X
 * server's display number. The parent closes its own write end straight after the fork, so a child
 * that dies early shows up as end of file instead of a read that never returns.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The argument vector with "{fd}" replaced; `storage` keeps the strings alive.
std::vector<char*> Arguments(const std::vector<std::string>& argv, int fd,
                             std::vector<std::string>* storage) {
  *storage = argv;
  std::vector<char*> pointers;
  for (std::string& arg : *storage) {
    // Replaced before the pointer is taken, as the assignment may move the string's characters.
    if (arg == "{fd}") arg = std::to_string(fd);
    pointers.push_back(arg.data());
  }
  // execvp finds the end of the arguments by this null.
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildRun RunUntilReady(const std::vector<std::string>& argv, const Environment& environment,
                       bool quiet) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  // Only the read end closes on exec; the write end must stay open in the program under its
  // number.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> storage;
  std::vector<char*> args = Arguments(argv, fds[1], &storage);
  Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return run;
  }
  if (pid == 0) {
    // This process has one thread, so the child may use the environment functions.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (quiet) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
    }
    execvp(args[0], args.data());
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent. The pipe then closes with no byte written, so the run is not ok.
    _exit(127);
  }
  close(fds[1]);
  char byte = 0;
  bool ready = read(fds[0], &byte, 1) == 1;
  // If the start byte comes 40 ms after the fork and the ready byte at 100 ms, the run counts as
  // 60 ms.
  if (ready && byte == kProgramStarts) {
    start = Clock::now();
    ready = read(fds[0], &byte, 1) == 1;
  }
  const Clock::time_point end = Clock::now();
  char more[256];
  // Reads to end of file before waiting, so a child with much to say cannot block on a full pipe.
  // The end time is already taken, so this is not counted.
  for (ssize_t got; ready && (got = read(fds[0], more, sizeof more)) > 0;) {
    run.said.append(more, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 reaps this one child and gives its own usage, where getrusage would mix in children
  // waited for earlier.
  wait4(pid, &status, 0, &usage);
  run.ok = ready && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.readyMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  run.peakResidentKilobytes = usage.ru_maxrss;
  return run;
}

ChildRun RunToExit(const std::vector<std::string>& argv) {
  std::vector<std::string> storage;
  // No descriptor is offered here, so an argument "{fd}" would become "-1".
  std::vector<char*> args = Arguments(argv, -1, &storage);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  ChildRun run;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.readyMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakResidentKilobytes = usage.ru_maxrss;
  return run;
}

XServer::XServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  pid_ = fork();
  if (pid_ == 0) {
    // It reports every display it finds taken on the way to a free one.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    // Xvfb writes the number of the display it took to the descriptor.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // A server that reports 5 gives ":5"; one that could not start closes the pipe unread and leaves
  // the name empty.
  if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() {
  // The guard matters: kill with -1 would signal every process this user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waiting reaps the server, so it does not linger as a zombie.
  waitpid(pid_, nullptr, 0);
}

}  // namespace bench
