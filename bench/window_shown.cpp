// Becomes PROGRAM ARGS (the real program, in a window on $DISPLAY) and writes one byte to FD
// when that program's first window is mapped: the game maps its window with its first frame,
// so that is when a player first sees a picture. The program is then asked to quit (SIGTERM),
// as a window manager would, and the run ends when it has. Its own start (an exec, an X
// connection and a fork) is not timed: it writes 's' to FD just before it becomes the program.
//
//   bench_window_shown FD PROGRAM ARGS...

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMapTimeoutMilliseconds = 60000;

int Fail(const std::string& line) {
  std::fprintf(stderr, "bench_window_shown: %s\n", line.c_str());
  return 1;
}

// Waits on `display` for a top-level window to be mapped; false after the timeout.
bool WaitForMap(Display* display) {
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) return true;
    }
    if (poll(&connection, 1, kMapTimeoutMilliseconds) <= 0) return false;
  }
}

// Xvfb refuses a connection now and then when they come quickly (here about one in five of
// a few hundred in a row): tried again for a while, before the program starts and is timed.
Display* OpenDisplay() {
  constexpr int kTries = 100;
  constexpr useconds_t kPauseMicroseconds = 10000;
  for (int i = 0; i < kTries; ++i) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    usleep(kPauseMicroseconds);
  }
  return nullptr;
}

// The watcher is a child that keeps the X connection; this process becomes the program, so
// that the parent's timing and its peak memory are the program's own.
int BecomeWatchedProgram(int fd, char** program) {
  Display* display = OpenDisplay();
  if (!display) return Fail("no X display to watch");
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  const pid_t gamePid = getpid();
  const pid_t watcher = fork();
  if (watcher < 0) return Fail("cannot fork the watcher");
  if (watcher == 0) {
    const bool mapped = WaitForMap(display);
    const char done = 'r';
    if (mapped && write(fd, &done, 1) != 1) _exit(1);
    kill(gamePid, SIGTERM);
    _exit(mapped ? 0 : 1);
  }
  const char starts = 's';
  if (write(fd, &starts, 1) != 1) return Fail("cannot tell the parent");
  execvp(program[0], program);
  return Fail(std::string("cannot run ") + program[0]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: bench_window_shown FD PROGRAM ARGS...");
  return BecomeWatchedProgram(std::atoi(argv[1]), argv + 2);
}
