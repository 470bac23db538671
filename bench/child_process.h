#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

// One run of a program that writes one byte to the descriptor it is given once it is ready.
// A driver that sets itself up before it becomes the program it times writes kProgramStarts
// first, as it does: the run is then timed from that byte, so that the driver's own start is
// not counted.
inline constexpr char kProgramStarts = 's';

struct ChildRun {
  bool ok = false;
  // From just before the process was made (or from kProgramStarts) to the byte.
  double readyMilliseconds = 0.0;
  long peakResidentKilobytes = 0;  // of the whole child, from its exit
  std::string said;                // whatever it wrote after the byte
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` with `environment` set on top of this process's; every argument "{fd}" becomes
// the number of the descriptor to write the byte to. A quiet child's standard error is thrown
// away.
ChildRun RunUntilReady(const std::vector<std::string>& argv, const Environment& environment,
                       bool quiet);

// Runs `argv` to its end; `readyMilliseconds` is then the time to its exit.
ChildRun RunToExit(const std::vector<std::string>& argv);

// An X server of our own, stopped when this goes.
class XServer {
 public:
  // Starts Xvfb on a free display; Display() is empty when that fails.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bench
