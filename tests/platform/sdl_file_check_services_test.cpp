// The files a scene names are checked at start without a window: the checking renderer and
// sound must take and refuse exactly what the desktop's own take and refuse, in the same
// words. And a picture read ahead is the picture its first read would give.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/file_check_services.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/sdl/sdl_audio.h"
#include "support/png_chunk_writer.h"

namespace platform::sdl {
namespace {

const std::string kAssets = std::string(RUNGS_TEST_SOURCE_DIR) + "/assets";
const std::string kSounds = std::string(RUNGS_TEST_SOURCE_DIR) + "/tests/platform/sounds";
// The one font taken from the system and not from the source tree: the case that expects a font to
// be taken needs it installed.
constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each test a fresh directory for the files it makes or deletes, and a small software screen
// whose renderer is the real one the checking renderer is held against.
class FileCheckServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument leaves a driver already set in the environment alone; the dummy is the
    // fallback, so that no sound card is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "rungs-check-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so it gets a modifiable string, and
    // dir_ is set only once the directory exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::string error;
    screen_ = SoftwareScreen::Open(8, 8, nullptr, &error);
    ASSERT_TRUE(screen_) << error;
  }
  void TearDown() override {
    screen_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before its path reaches a reader.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Write(const std::string& name, const std::string& text) {
    return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // The first `keep` bytes of the file at `from`, written as `name`.
  std::string Cut(const std::string& from, const std::string& name, std::size_t keep) {
    std::ifstream in(from, std::ios::binary);
    // Starts as zeros: were the source shorter than `keep`, the file written would still be `keep`
    // bytes long and end in zeros.
    std::vector<std::uint8_t> bytes(keep);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(keep));
    return Write(name, bytes);
  }

  std::string dir_;
  std::unique_ptr<SoftwareScreen> screen_;
};

TEST_F(FileCheckServicesTest, PicturesAreTakenAndRefusedAsTheRendererDoes) {
  // Whole, with a right checksum everywhere, and wider than any renderer takes.
  test_support::PngChunkWriter wide;
  wide.Header(SdlRenderer::kLargestTextureSide + 1, 1, 8, 0);
  // A PNG row is one filter byte and then, here, one byte a pixel, so side + 1 pixels make side +
  // 2 bytes. With the row complete, the width is what is left to refuse.
  wide.Pixels(std::vector<std::uint8_t>(SdlRenderer::kLargestTextureSide + 2, 0));
  const std::string good = kAssets + "/pictures/button_normal.png";
  std::filesystem::create_directory(dir_ + "/folder.png");
  const std::vector<std::string> paths = {
      good,
      kAssets + "/pictures/background_meadow.png",
      dir_ + "/missing.png",
      Write("text.png", "just some text\n"),
      Cut(good, "short.png", 100),
      Write("wide.png", wide.End()),
      dir_ + "/folder.png",
  };
  FileCheckRenderer checking;
  for (const std::string& path : paths) {
    std::string checkError, realError;
    const TexturePtr checked = checking.LoadTexture(path, &checkError);
    const TexturePtr real = screen_->Renderer().LoadTexture(path, &realError);
    // Stops the test on a disagreement, since the lines below use both textures once the real one
    // is known to be there.
    ASSERT_EQ(checked != nullptr, real != nullptr) << path << ": " << checkError << realError;
    // Compared for pictures that are taken too: both strings start empty, and a success has to
    // leave them alike.
    EXPECT_EQ(checkError, realError) << path;
    if (!real) continue;
    EXPECT_EQ(checked->Width(), real->Width()) << path;
    EXPECT_EQ(checked->Height(), real->Height()) << path;
    const auto* picture = dynamic_cast<const FileCheckRenderer::Picture*>(checked.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Path(), path);
  }
}

TEST_F(FileCheckServicesTest, ClipsAreTakenAndRefusedAsTheMixerDoes) {
  const std::string wav = kAssets + "/sounds/click.wav";
  std::filesystem::create_directory(dir_ + "/folder.ogg");
  const std::vector<std::string> paths = {
      wav,
      kAssets + "/sounds/menu_music.ogg",
      dir_ + "/missing.wav",
      dir_ + "/missing.ogg",
      Write("garbage.ogg", "not a sound"),
      Write("garbage.wav", "not a sound either"),
      Cut(wav, "short.wav", 30),
      // The mixer's rate is the only one it plays.
      kSounds + "/rate_44100.ogg",
      dir_ + "/folder.ogg",
  };
  FileCheckAudio checking;
  SdlAudio real({});
  for (const std::string& path : paths) {
    std::string checkError, realError;
    const bool checked = checking.LoadClip(path, &checkError) != nullptr;
    const bool taken = real.LoadClip(path, &realError) != nullptr;
    EXPECT_EQ(checked, taken) << path << ": " << checkError << realError;
    EXPECT_EQ(checkError, realError) << path;
  }
}

TEST_F(FileCheckServicesTest, FontsThatAreNoFontFilesAreRefusedNamingTheFile) {
  struct Case {
    std::string path;
    bool taken;
  };
  std::filesystem::create_directory(dir_ + "/folder.ttf");
  // Two bytes are fewer than the four-byte tag a font file opens with, and the start of a PNG
  // under a font's name shows that the ending of the name decides nothing.
  const std::vector<Case> cases = {
      {kFontPath, true},
      {dir_ + "/missing.ttf", false},
      {Write("text.ttf", "just some text\n"), false},
      {Write("tiny.ttf", "tr"), false},
      {Cut(kAssets + "/pictures/button_normal.png", "picture.ttf", 64), false},
      {dir_ + "/folder.ttf", false},
  };
  FileCheckRenderer checking;
  for (const Case& c : cases) {
    std::string error;
    const FontPtr font = checking.LoadFont(c.path, 20, &error);
    EXPECT_EQ(font != nullptr, c.taken) << c.path << ": " << error;
    // What the checks let through, the renderer opens; what they refuse, it refuses too.
    std::string realError;
    EXPECT_EQ(screen_->Renderer().LoadFont(c.path, 20, &realError) != nullptr, c.taken) << c.path;
    if (c.taken) continue;
    // A search back from position 0 can match only at the start, so the message must begin with
    // the path.
    EXPECT_EQ(error.rfind(c.path + ": cannot read the font: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The pixels of a picture as ARGB rows, for comparing two reads.
std::vector<std::uint8_t> PixelsOf(const SurfacePtr& surface) {
  std::vector<std::uint8_t> pixels;
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    // Rows start `pitch` bytes apart, which may be more than w * 4. Copying just the w * 4 bytes
    // keeps out the padding, which says nothing about the picture; four bytes a pixel are assumed.
    pixels.insert(pixels.end(), bytes + y * surface->pitch,
                  bytes + y * surface->pitch + surface->w * 4);
  }
  return pixels;
}

TEST_F(FileCheckServicesTest, APictureReadAheadIsTakenOnceByItsFirstRead) {
  const std::string source = kAssets + "/pictures/background_meadow.png";
  const std::string path = dir_ + "/background.png";
  std::filesystem::copy_file(source, path);
  std::vector<std::uint8_t> buffer;
  std::string problem;
  // Read from the source, so that `path` itself has had no read before the one under test.
  const SurfacePtr plain = ReadPictureFile(source, &buffer, &problem);
  ASSERT_NE(plain, nullptr) << problem;

  // The picture must be held in memory by the time this returns, as the file is deleted below on
  // the same thread.
  ReadPictureFileAhead(path);
  // A read of another file is not given it.
  EXPECT_NE(ReadPictureFile(kAssets + "/pictures/button_normal.png", &buffer, &problem), nullptr);
  // Gone from the disk, the picture read ahead is still there for its first read, and only for
  // that one.
  std::filesystem::remove(path);
  const SurfacePtr taken = ReadPictureFile(path, &buffer, &problem);
  ASSERT_NE(taken, nullptr) << problem;
  EXPECT_EQ(problem, "");
  EXPECT_EQ(taken->w, plain->w);
  EXPECT_EQ(taken->h, plain->h);
  EXPECT_EQ(PixelsOf(taken), PixelsOf(plain));
  // The same path now has to go to the disk, where the file is gone.
  EXPECT_EQ(ReadPictureFile(path, &buffer, &problem), nullptr);
  EXPECT_NE(problem, "");
}

TEST_F(FileCheckServicesTest, AReadWhileThePictureIsReadAheadGetsTheSamePixels) {
  const std::string path = kAssets + "/pictures/background_night.png";
  std::vector<std::uint8_t> buffer;
  std::string problem;
  const SurfacePtr plain = ReadPictureFile(path, &buffer, &problem);
  ASSERT_NE(plain, nullptr) << problem;
  // Several rounds, as the two threads may meet in a different order each time. The second read of
  // a round also uses up what the read-ahead may have left, so the next round starts with nothing
  // kept.
  for (int round = 0; round < 4; ++round) {
    std::thread ahead(ReadPictureFileAhead, path);
    const SurfacePtr read = ReadPictureFile(path, &buffer, &problem);
    // Joined before the assertion: a failed ASSERT returns from the test, and destroying a thread
    // that is still joinable ends the whole program.
    ahead.join();
    ASSERT_NE(read, nullptr) << problem;
    EXPECT_EQ(PixelsOf(read), PixelsOf(plain));
    // Whichever came first, what is left is taken by the next read, or there is nothing left.
    const SurfacePtr next = ReadPictureFile(path, &buffer, &problem);
    ASSERT_NE(next, nullptr) << problem;
    EXPECT_EQ(PixelsOf(next), PixelsOf(plain));
  }
}

TEST_F(FileCheckServicesTest, PicturesReadAheadAreEachTakenByTheirOwnFirstRead) {
  const std::vector<std::string> sources = {kAssets + "/pictures/background_sunset.png",
                                            kAssets + "/pictures/badge_coins.png",
                                            kAssets + "/pictures/button_hover.png"};
  std::vector<std::uint8_t> buffer;
  std::string problem;
  std::vector<std::string> copies;
  std::vector<std::vector<std::uint8_t>> plain;
  for (const std::string& source : sources) {
    copies.push_back(dir_ + "/" + std::filesystem::path(source).filename().string());
    std::filesystem::copy_file(source, copies.back());
    const SurfacePtr read = ReadPictureFile(source, &buffer, &problem);
    ASSERT_NE(read, nullptr) << problem;
    plain.push_back(PixelsOf(read));
  }
  // All three are read ahead before one is taken, so several pictures must be held at the same
  // time; with the files deleted, nothing else can answer.
  for (const std::string& copy : copies) ReadPictureFileAhead(copy);
  for (const std::string& copy : copies) std::filesystem::remove(copy);
  // Taken in another order than they were read, and by two readers at once for the last.
  for (std::size_t i : {2u, 0u}) {
    const SurfacePtr taken = ReadPictureFile(copies[i], &buffer, &problem);
    ASSERT_NE(taken, nullptr) << copies[i] << ": " << problem;
    EXPECT_EQ(PixelsOf(taken), plain[i]) << copies[i];
  }
  SurfacePtr first, second;
  std::thread other([&] {
    // The thread has its own buffer and message, as a read is handed both to write to; `second` is
    // looked at only after the join.
    std::vector<std::uint8_t> otherBuffer;
    std::string otherProblem;
    second = ReadPictureFile(copies[1], &otherBuffer, &otherProblem);
  });
  first = ReadPictureFile(copies[1], &buffer, &problem);
  other.join();
  // One of them took it; the other found the file gone.
  EXPECT_NE(first == nullptr, second == nullptr);
  EXPECT_EQ(PixelsOf(first ? first : second), plain[1]);
}

TEST_F(FileCheckServicesTest, APictureThatCannotBeReadAheadIsSaidByItsRead) {
  // The eight bytes of the PNG signature are right but no chunk follows, so a look at the start
  // alone would take this for a picture.
  const std::string path = Write("damaged.png", "\x89PNG\r\n\x1a\n and then nothing");
  ReadPictureFileAhead(path);
  std::vector<std::uint8_t> buffer;
  std::string problem;
  EXPECT_EQ(ReadPictureFile(path, &buffer, &problem), nullptr);
  EXPECT_NE(problem, "");
}

}  // namespace
}  // namespace platform::sdl
