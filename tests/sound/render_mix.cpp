// Renders the game's clips through the mixer as the audio callback would, into a WAV file for
// mix_test.py --rendered to listen to: the descent music looping across its seam, effects on
// top of it (one cut off by the next), and the music stopped at the end.
//
//     render_mix ASSETS_DIR OUT.wav

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/audio/mixer.h"
#include "platform/sdl/audio/pcm_sound.h"
#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/audio/wav_decoding.h"
#include "platform/sdl/sdl_audio.h"

namespace {

using platform::sdl::Mixer;
using platform::sdl::PcmPtr;
using platform::sdl::Voice;

constexpr int kRate = platform::sdl::AudioOutput::kRate;
constexpr std::size_t kBlock = 1024;  // frames a callback

struct Event {
  double at;  // seconds
  const char* what;
};

void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  PutLe(out, 36 + bytes, 4);
  out << "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, 2, 2);
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out << "data";
  PutLe(out, bytes, 4);
  for (const std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

PcmPtr Effect(const std::string& path) {
  std::vector<std::uint8_t> file;
  std::string problem = platform::sdl::ReadAssetFile(path, &file);
  PcmPtr pcm = problem.empty() ? platform::sdl::DecodeWav(file, kRate, &problem) : nullptr;
  if (!pcm) std::fprintf(stderr, "render_mix: %s: %s\n", path.c_str(), problem.c_str());
  return pcm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_mix ASSETS_DIR OUT.wav\n");
    return 2;
  }
  const std::string sounds = std::string(argv[1]) + "/sounds/";
  std::string problem;
  auto music = platform::sdl::VorbisStream::OpenFile(sounds + "descent_music.ogg", kRate, &problem);
  const PcmPtr rung = Effect(sounds + "rung.wav");
  const PcmPtr click = Effect(sounds + "click.wav");
  const PcmPtr won = Effect(sounds + "won.wav");
  if (!music || !rung || !click || !won) {
    if (!music) std::fprintf(stderr, "render_mix: descent_music.ogg: %s\n", problem.c_str());
    return 1;
  }
  Mixer mixer(kRate);
  mixer.SetVolume(Voice::Music, 0.7f);
  mixer.Play(Voice::Music, std::move(music), true);
  // The win jingle is cut off by a rung in its loudest part; the music's loop is ten seconds
  // long, and a click sounds across its seam.
  const Event events[] = {
      {1.0, "rung"}, {4.0, "won"}, {4.3, "rung"}, {9.95, "click"}, {12.0, "stop"}};
  std::vector<std::int16_t> out;
  std::vector<std::int16_t> block(kBlock * 2);
  std::size_t next = 0;
  for (std::size_t frame = 0; frame < 13 * kRate; frame += kBlock) {
    while (next < std::size(events) && events[next].at * kRate <= static_cast<double>(frame)) {
      const std::string what = events[next++].what;
      if (what == "stop") {
        mixer.Release(Voice::Music, platform::sdl::SdlPlayer::kFadeOutMs);
      } else {
        const PcmPtr& effect = what == "rung" ? rung : what == "won" ? won : click;
        mixer.Play(Voice::Effects, std::make_unique<platform::sdl::PcmSound>(effect), false);
      }
    }
    mixer.Mix(block.data(), kBlock);
    out.insert(out.end(), block.begin(), block.end());
  }
  if (!WriteWav(argv[2], out)) {
    std::fprintf(stderr, "render_mix: %s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
