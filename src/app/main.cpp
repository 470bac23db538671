#include <cstdio>

int main() {
  std::puts("rungs: the game is not playable yet; this build only runs the tests.");
  return 0;
}
