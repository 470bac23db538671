// Asset files that land after the game has started (the web's second package): a picture or
// clip still coming is laid out and held from the build's listing, draws and sounds nothing,
// and works once its file lands and passes its check; a file that lands damaged is said once
// and stays empty.

#include "platform/sdl/asset_landing.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/asset_arrivals.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {
namespace {

// The sides differ on purpose of nothing but arithmetic: DrawnCentre indexes a packed 32-wide
// screen, so the centre is 24 / 2 * 32 + 32 / 2 = pixel 400.
constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr RectF kScreen{0.0f, 0.0f, kWidth, kHeight};
constexpr RectF kWhole{0.0f, 0.0f, 1.0f, 1.0f};
// Opaque ARGB, so a landed picture fully covers the black screen and the pixel read back equals
// this value exactly.
constexpr std::uint32_t kRed = 0xFFFF0000u;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the function returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// One colour all over, as a PNG file's bytes.
std::vector<std::uint8_t> PngOf(int width, int height, std::uint32_t argb, const std::string& at) {
  const SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(surface.get(), nullptr, argb);
  SDL_RWops* file = SDL_RWFromFile(at.c_str(), "wb");
  // EncodePng answers with the problem as text; an empty string means it succeeded.
  EXPECT_EQ(EncodePng(*surface, file), "");
  // Closing comes before reading back, so that everything written has reached the file.
  SDL_RWclose(file);
  std::vector<std::uint8_t> bytes = ReadBytes(at);
  // The file is only a way to get the bytes. It goes again so that tests start with no picture on
  // disk.
  std::filesystem::remove(at);
  return bytes;
}

// A second of silence, 8-bit mono at 8000 Hz.
std::vector<std::uint8_t> WavOfSilence() {
  std::vector<std::uint8_t> bytes;
  // Copies exactly four characters, leaving out the terminating zero; a shorter tag would read
  // past its end.
  auto text = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  // Lowest byte first, as RIFF wants it: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto u32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&bytes](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const std::uint32_t samples = 8000;
  text("RIFF");
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of
  // the data header and the samples. That is 8036 here, in a file of 8044 bytes.
  u32(36 + samples);
  text("WAVE");
  text("fmt ");
  // The format chunk's 16 bytes: PCM, one channel, 8000 samples a second, 8000 bytes a second, 1
  // byte a frame, 8 bits a sample. The byte rate and frame size follow from the others and must
  // change with them.
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  text("data");
  u32(samples);
  // Unsigned 8-bit samples rest at 0x80; zeros would be the lowest level, not silence.
  bytes.insert(bytes.end(), samples, 0x80);
  return bytes;
}

class AssetLandingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rungs-landing-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the string is mutable and dir_ is taken from
    // it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    assets_ = dir_ + "/assets";
    std::filesystem::create_directories(assets_);
    // Tests make no sound, whatever the machine has.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    ASSERT_TRUE(libraries_.Open(0, &error)) << error;
    screen_ = SoftwareScreen::Open(kWidth, kHeight, Log(), &error);
    ASSERT_TRUE(screen_) << error;
    red_ = PngOf(8, 6, kRed, dir_ + "/red.png");
    wav_ = WavOfSilence();
    // The arrivals come from a free function and not from the fixture, so paths left by another
    // test in the same process must be cleared here and again in TearDown.
    arrivals().Clear();
  }
  void TearDown() override {
    arrivals().Clear();
    screen_.reset();
    std::filesystem::remove_all(dir_);
  }

  static AssetArrivals& arrivals() { return assetArrivals(); }
  // The screen, the landing and the audio all get such a callback and write to the one log_, so a
  // test can count everything said. The callback holds `this` and must not outlive the fixture.
  std::function<void(const std::string&)> Log() {
    return [this](const std::string& line) { log_.push_back(line); };
  }
  SdlRenderer& renderer() { return screen_->Renderer(); }
  std::string Path(const std::string& name) const { return assets_ + "/" + name; }

  // A listing of `files` of part 2, written beside the assets, and the package of their bytes.
  struct Listed {
    // The line and the bytes are independent, so a test can list one thing and pack another.
    std::string line;
    std::vector<std::uint8_t> bytes;
  };
  // The package is the files' bytes end to end in listing order, with no header or separator. Only
  // the sizes in the listing tell where one file stops and the next begins.
  std::vector<std::uint8_t> WriteListing(const std::vector<Listed>& files) {
    std::string text = "# part bytes kind width height name\n";
    std::vector<std::uint8_t> package;
    for (const Listed& file : files) {
      text += file.line + "\n";
      package.insert(package.end(), file.bytes.begin(), file.bytes.end());
    }
    std::ofstream(dir_ + "/files.list") << text;
    return package;
  }
  // For 8x6 the line reads "2 <size> picture 8 6 <name>". The name is relative to the assets
  // folder, while arrivals are asked for by the full path that Path gives.
  std::string PictureLine(const std::string& name, const std::vector<std::uint8_t>& bytes,
                          int width, int height) const {
    return "2 " + std::to_string(bytes.size()) + " picture " + std::to_string(width) + " " +
           std::to_string(height) + " " + name;
  }
  // A clip has no sides, but the columns stay, filled with zeros.
  static std::string ClipLine(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return "2 " + std::to_string(bytes.size()) + " clip 0 0 " + name;
  }

  // One frame drawing `picture` over the whole screen; the pixel at its centre.
  std::uint32_t DrawnCentre(const Texture& picture) {
    renderer().BeginFrame();
    renderer().DrawTexture(picture, kScreen, kWhole, Affine{}, ColorRGBA{1, 1, 1, 1}, kScreen);
    renderer().EndFrame();
    return renderer().ReadScreenPixels()[kHeight / 2 * kWidth + kWidth / 2];
  }

  // Declared first and so destroyed last, after the members that may still hold something of
  // SDL's.
  SdlLibraries libraries_;
  std::string dir_;
  std::string assets_;
  std::vector<std::string> log_;
  std::unique_ptr<SoftwareScreen> screen_;
  std::vector<std::uint8_t> red_;
  std::vector<std::uint8_t> wav_;
};

TEST_F(AssetLandingTest, APictureStillComingDrawsNothingUntilItLands) {
  const auto package = WriteListing({{PictureLine("pictures/red.png", red_, 8, 6), red_}});
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  // ExpectListed must come before the textures or clips are loaded: with no file on disk, only the
  // listing lets them be made. It returns the problem as text, empty when there is none.
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  ASSERT_NE(arrivals().Coming(Path("pictures/red.png")), nullptr);

  std::string error;
  TexturePtr picture = renderer().LoadTexture(Path("pictures/red.png"), &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->Width(), 8);  // as listed, with no file to read
  EXPECT_EQ(picture->Height(), 6);
  renderer().Prepare(picture, kScreen, kWhole);  // nothing to prepare yet
  // Opaque black is the cleared screen, so nothing was drawn over it.
  EXPECT_EQ(DrawnCentre(*picture), 0xFF000000u);
  EXPECT_EQ(DrawnCentre(*picture), 0xFF000000u);
  // Counted per draw and not per picture: one picture drawn twice while coming makes two.
  EXPECT_EQ(renderer().DrawsOfPicturesComing(), 2);

  ASSERT_TRUE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  EXPECT_FALSE(arrivals().AnyComing());
  // The same texture object now shows the file; the test does not load it again.
  EXPECT_EQ(DrawnCentre(*picture), kRed);
  // The third draw had its picture, so the count stands still.
  EXPECT_EQ(renderer().DrawsOfPicturesComing(), 2);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(AssetLandingTest, AFileAlreadyThereIsNotExpected) {
  WriteListing({{PictureLine("red.png", red_, 8, 6), red_}});
  WriteBytes(Path("red.png"), red_);
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  EXPECT_FALSE(arrivals().AnyComing());
}

TEST_F(AssetLandingTest, AMissingOrDamagedListingExpectsNothing) {
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  // No listing has been written yet at this point.
  EXPECT_NE(landing.ExpectListed(dir_ + "/files.list", arrivals()).find("cannot be read"),
            std::string::npos);
  std::ofstream(dir_ + "/files.list") << "2 10 picture 8 6 ../red.png\n";
  EXPECT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()),
            dir_ + "/files.list: line 1: the name is not a file inside the assets folder");
  EXPECT_FALSE(arrivals().AnyComing());
}

// A file lands damaged, or other than listed: it is said once, draws nothing, and the file
// beside it lands whole.
struct Damage {
  const char* name;
  bool garbled;     // a byte of the picture's data changed
  int listedWidth;  // the picture is 8 pixels wide
  // Only the start of what is said after the path; any further detail is not compared.
  const char* said;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class AssetLandingDamageTest : public AssetLandingTest,
                               public ::testing::WithParamInterface<Damage> {};

TEST_P(AssetLandingDamageTest, ADamagedFileIsRefusedOnceAndTheOthersLand) {
  const Damage& damage = GetParam();
  std::vector<std::uint8_t> came = red_;
  // XOR with 0xFF changes any byte value and keeps the length, so the package still fits the
  // listing and the fault shows only when the file itself is checked.
  if (damage.garbled) came[came.size() / 2] ^= 0xFF;
  std::vector<std::uint8_t> package =
      WriteListing({{PictureLine("a.png", red_, damage.listedWidth, 6), came},
                    {PictureLine("b.png", red_, 8, 6), red_}});
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  std::string error;
  // Both load, even the one about to be refused, since neither file has been read yet.
  TexturePtr damaged = renderer().LoadTexture(Path("a.png"), &error);
  TexturePtr whole = renderer().LoadTexture(Path("b.png"), &error);
  ASSERT_TRUE(damaged && whole) << error;

  // True although a file in it is damaged: the answer is about the package, and each file's fate
  // is in the arrivals and the log.
  ASSERT_TRUE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  ASSERT_EQ(log_.size(), 1u);
  // rfind from position 0 can match only at the very start, which makes this a "begins with" test.
  EXPECT_EQ(log_[0].rfind("rungs: " + Path("a.png") + ": " + damage.said, 0), 0u) << log_[0];
  EXPECT_EQ(arrivals().StateOf(Path("a.png")), AssetArrivals::State::Refused);
  EXPECT_EQ(DrawnCentre(*damaged), 0xFF000000u);
  EXPECT_EQ(DrawnCentre(*whole), kRed);
  EXPECT_EQ(log_.size(), 1u);  // the draw says nothing more
}

INSTANTIATE_TEST_SUITE_P(Damages, AssetLandingDamageTest,
                         ::testing::Values(Damage{"Garbled", true, 8, "cannot read the picture"},
                                           Damage{"ListedWithOtherSides", false, 9,
                                                  "the picture is 8x6 where the listing has 9x6"}),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                           // The name becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return param.param.name;
                         });

TEST_F(AssetLandingTest, WithoutBudgetLeftEachCallWritesOrChecksOneFileAndAnswersTheRest) {
  // Files of other lengths and kinds, so that each must be written from its own bytes.
  const auto package = WriteListing({{PictureLine("a.png", red_, 8, 6), red_},
                                     {ClipLine("b.wav", wav_), wav_},
                                     {PictureLine("c.png", red_, 8, 6), red_}});
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  // Answers 0 though three files are expected, because it counts files written and still
  // unchecked.
  EXPECT_EQ(landing.CheckArrived(arrivals(), std::chrono::microseconds(0)), 0u);  // none in
  // Take, WriteSome and CheckArrived are called one by one here to see the steps between, where
  // the other tests call Unpack.
  ASSERT_TRUE(landing.Take(package, 2));
  const char* names[] = {"a.png", "b.wav", "c.png"};
  // A zero budget still gets one file done per call, so the work always moves on and the answers
  // run 2, 1, 0.
  for (std::size_t left : {2u, 1u, 0u}) {
    EXPECT_EQ(landing.WriteSome(std::chrono::microseconds(0)), left);
    for (std::size_t i = 0; i < 3; ++i) {
      // Files are written in listing order: with 2 left only a.png exists, with 1 left b.wav too,
      // with 0 left all three.
      EXPECT_EQ(std::filesystem::exists(Path(names[i])), i < 3 - left) << names[i];
    }
  }
  // A call with nothing left to write is harmless and answers 0.
  EXPECT_EQ(landing.WriteSome(std::chrono::microseconds(0)), 0u);
  EXPECT_EQ(arrivals().ComingPaths().size(), 3u);  // written, not checked
  for (std::size_t left : {2u, 1u, 0u}) {
    EXPECT_EQ(landing.CheckArrived(arrivals(), std::chrono::microseconds(0)), left);
    EXPECT_EQ(arrivals().ComingPaths().size(), left);
  }
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(AssetLandingTest, APackageOfAnotherLengthWritesNothing) {
  std::vector<std::uint8_t> package = WriteListing({{PictureLine("red.png", red_, 8, 6), red_}});
  AssetLanding landing(assets_, AudioOutput::kRate, Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  package.pop_back();
  EXPECT_FALSE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("not unpacked"), std::string::npos) << log_[0];
  EXPECT_FALSE(std::filesystem::exists(Path("red.png")));
  // The file is still awaited, not refused, since nothing of it was written.
  EXPECT_TRUE(arrivals().AnyComing());
}

TEST_F(AssetLandingTest, MusicAskedForBeforeItsFileBeginsWhenItLands) {
  SdlAudio audio(Log());
  ASSERT_TRUE(audio.Mixing());
  const auto package =
      WriteListing({{ClipLine("music.wav", wav_), wav_}, {ClipLine("effect.wav", wav_), wav_}});
  // The landing is given the rate of the audio in use, where tests without audio pass
  // AudioOutput::kRate.
  AssetLanding landing(assets_, audio.Rate(), Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  std::string error;
  AudioClipPtr music = audio.LoadClip(Path("music.wav"), &error);
  AudioClipPtr effect = audio.LoadClip(Path("effect.wav"), &error);
  ASSERT_TRUE(music && effect) << error;

  // Audible is asked of SdlPlayer, hence the cast; on a reference it throws if the player is of
  // another type.
  auto& musicPlayer = dynamic_cast<SdlPlayer&>(audio.Music());
  auto& effectsPlayer = dynamic_cast<SdlPlayer&>(audio.Effects());
  musicPlayer.SetLoop(true);
  musicPlayer.SetClip(music);
  musicPlayer.Play();
  effectsPlayer.SetClip(effect);
  effectsPlayer.Play();
  // IsPlaying tells what was asked for, Audible whether there is sound; the two differ while the
  // file is coming.
  EXPECT_TRUE(musicPlayer.IsPlaying());  // as the game sees it
  EXPECT_FALSE(musicPlayer.Audible());
  audio.FilesArrived();  // nothing has landed
  EXPECT_FALSE(musicPlayer.Audible());

  ASSERT_TRUE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  // Landing alone is not told to the players here; this call lets the audio take up clips whose
  // files are in.
  audio.FilesArrived();
  EXPECT_TRUE(musicPlayer.Audible());
  // An effect's moment has passed.
  EXPECT_FALSE(effectsPlayer.Audible());
  effectsPlayer.Play();
  EXPECT_TRUE(effectsPlayer.Audible());
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(AssetLandingTest, MusicStoppedBeforeItsFileLandsStaysSilent) {
  SdlAudio audio(Log());
  const auto package = WriteListing({{ClipLine("music.wav", wav_), wav_}});
  AssetLanding landing(assets_, audio.Rate(), Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  std::string error;
  auto& player = dynamic_cast<SdlPlayer&>(audio.Music());
  player.SetLoop(true);
  player.SetClip(audio.LoadClip(Path("music.wav"), &error));
  player.Play();
  // Stop also withdraws a Play that was still waiting for its file, so FilesArrived has nothing to
  // begin.
  player.Stop();
  ASSERT_TRUE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  audio.FilesArrived();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.Audible());
}

TEST_F(AssetLandingTest, AClipThatLandsDamagedIsSaidOnceAndSoundsNothing) {
  SdlAudio audio(Log());
  std::vector<std::uint8_t> bad = wav_;
  // Spoils the "RIFF" tag and keeps the length, so the package is accepted and the clip alone is
  // refused.
  bad[0] = 'X';
  const auto package = WriteListing({{ClipLine("music.wav", wav_), bad}});
  AssetLanding landing(assets_, audio.Rate(), Log());
  ASSERT_EQ(landing.ExpectListed(dir_ + "/files.list", arrivals()), "");
  std::string error;
  auto& player = dynamic_cast<SdlPlayer&>(audio.Music());
  player.SetLoop(true);
  player.SetClip(audio.LoadClip(Path("music.wav"), &error));
  player.Play();
  ASSERT_TRUE(landing.Unpack(package.data(), package.size(), 2, arrivals()));
  audio.FilesArrived();
  // Asking again after the refusal neither sounds nor adds a second line to the log.
  player.Play();
  EXPECT_FALSE(player.Audible());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot read the sound clip"), std::string::npos) << log_[0];
}

}  // namespace
}  // namespace platform::sdl
