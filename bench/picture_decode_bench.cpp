// The time to read a picture file as the renderer does (read, check, decode to ARGB8888): each
// full-screen background on its own, then every picture and character of the game in turn.
//
//   bench_picture_decode [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/render/picture_file.h"

namespace bench {
namespace {

const std::string kAssets = RUNGS_SOURCE_ASSETS;
const std::string kPictures = kAssets + "/pictures";

// Each iteration reads the whole list, so the reported time is for one pass over it and not for
// one picture. The buffer lives outside the loop and goes into every read, so its storage can
// carry over from one picture to the next.
void ReadEach(benchmark::State& state, const std::vector<std::string>& paths) {
  std::vector<std::uint8_t> buffer;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& path : paths) {
      std::string problem;
      platform::sdl::SurfacePtr surface = platform::sdl::ReadPictureFile(path, &buffer, &problem);
      if (!surface) {
        // A single unreadable picture ends the benchmark with its path and the reason; the return
        // leaves before the rate is set.
        state.SkipWithError((path + ": " + problem).c_str());
        return;
      }
      // Widened before the multiplication, so the product is made in 64 bits.
      pixels += std::int64_t{surface->w} * surface->h;
      benchmark::DoNotOptimize(surface->pixels);
    }
  }
  // The count covers all iterations and the library divides it by the measured time: 200 million
  // pixels in 4 seconds show as 50.
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

std::vector<std::string> EveryPicture() {
  std::vector<std::string> paths;
  for (const std::string& folder : {kPictures, kAssets + "/characters"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".png") paths.push_back(entry.path().string());
    }
  }
  // Directory iteration has no specified order; sorting gives every run the same sequence of
  // reads.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void RegisterAll() {
  for (const char* name : {"menu_background", "shop_background", "background_meadow",
                           "background_night", "background_sunset"}) {
    const std::string path = kPictures + "/" + name + ".png";
    // The path is captured by value because the benchmark runs after this function has returned.
    benchmark::RegisterBenchmark(name, [path](benchmark::State& state) {
      ReadEach(state, {path});
    })->Unit(benchmark::kMillisecond);
  }
  const std::vector<std::string> every = EveryPicture();
  benchmark::RegisterBenchmark(
      ("every picture (" + std::to_string(every.size()) + " files)").c_str(),
      [every](benchmark::State& state) { ReadEach(state, every); })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Registration must come before the run, which sees only what is registered by then.
  bench::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
