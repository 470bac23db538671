// The stored-values loader: any store (lines "key=int" or "key=float") loads into settings, a
// saved board and an arrangement the game can play, and a descent on that board ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "menus/package.h"
#include "platform/dummy/dummy_device.h"
#include "platform/dummy/memory_store.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

void Fill(platform::MemoryStore& store, std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The rest is taken before the line is looked at, so a line without '=' can be skipped without
    // looping forever. A last line without a newline leaves an empty rest, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string key(line.substr(0, equals));
    std::string value(line.substr(equals + 1));
    char* rest = nullptr;
    long whole = std::strtol(value.c_str(), &rest, 10);
    // A value is an int only when strtol uses all of it: "12" is stored as 12, while "12.5" stops
    // at ".5" and goes in as a float. An empty value takes the float path too, as 0.
    if (rest != value.c_str() && *rest == '\0') {
      store.SetInt(key, static_cast<int>(whole));
    } else {
      store.SetFloat(key, std::strtof(value.c_str(), nullptr));
    }
  }
}

GUIClass::Rectangle Pixels(int left, int top, int width, int height) {
  GUIClass::Rectangle r;
  r.realLeft = left;
  r.realTop = top;
  r.realWidth = width;
  r.realHeight = height;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MemoryStore store;
  Fill(store, std::string_view(reinterpret_cast<const char*>(data), size));
  platform::DummyDevice::Config config;
  config.height = 640;
  platform::DummyDevice device(config, nullptr);
  platform::Services services;
  services.store = &store;
  services.device = &device;
  platform::Install(services);

  std::vector<Package> package(5);
  std::vector<GameplayClass::Character> character(10);
  // Package 3 gets characters 6 and 7, and the five packages share out all ten without overlap.
  for (int i = 0; i < 5; ++i) package[i].character = {2 * i, 2 * i + 1};
  // Globals::Load is handed no store, so the filled one has to be installed before this call.
  Globals::Load(package, character);
  if (Globals::savedLevel < 1 || Globals::language < 0 || Globals::language > 1) std::abort();

  std::vector<GameplayClass::LineDrawnHeader> board(4);
  for (int c = 0; c < 4; ++c) {
    // Column 1 has its line at x 350 to 370 and its head and body at 330 to 390, all centred on
    // 360.
    board[c].line = Pixels(150 + 200 * c, 100, 20, 400);
    board[c].head.position = Pixels(130 + 200 * c, 20, 60, 60);
    board[c].body.position = Pixels(130 + 200 * c, 520, 60, 80);
    board[c].head.line = c;
  }
  std::vector<int32_t> targets, heads, bodies;
  Globals::LoadLevel(board, targets);
  Globals::LoadLevelConfig(heads, bodies);
  if (targets.size() != 4 || heads.size() != 4 || bodies.size() != 4) std::abort();
  for (int32_t h : heads) {
    if (h < 0 || h >= 10) std::abort();
  }
  // Whatever the rungs, every head comes to rest.
  for (auto& column : board) column.head.Play(board, 600.0f, 0.0f);
  // Starts at 1 only to enter the loop. Each frame counts the heads still in NORMAL, and the frame
  // limit turns a descent that never ends into an abort instead of a hang.
  int moving = 1;
  for (int frame = 0; frame < 200000 && moving > 0; ++frame) {
    moving = 0;
    for (auto& column : board) {
      moving += column.head.Update(board, 0.0f) == GameplayClass::HeadState::NORMAL ? 1 : 0;
    }
  }
  if (moving > 0) std::abort();
  platform::Install({});
  return 0;
}
