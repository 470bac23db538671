// How the SDL renderer spends memory on pictures: file pictures read when first drawn and
// given back under pressure, stretched copies kept for reuse, and a byte budget for texts.
// Whatever it keeps, the pixels on the screen must be the ones SDL itself would draw.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/resident_pictures.h"
#include "platform/sdl/render/scaled_pictures.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/sdl/render/text_cache.h"
#include "support/recording_renderer.h"

namespace platform::sdl {
namespace {

// The tests draw pictures through an SdlRenderer on an off-screen SoftwareScreen and compare the
// pixels read back with fixed colours, with a second texture of the same picture, or with the
// frame SdlAlone makes from plain SDL calls. The PictureMemoryTest fixture gives each of its tests
// a new temporary directory, a screen and a log; a test writes PNG files there, loads them and
// draws them through Frame. Memory is watched through Held(), whose byte counts for file pictures
// and stretched copies are read between frames. Pictures asked for with Prepare are taken up over
// later frames, so those tests run frames until a condition holds. The text cache is tested by
// itself, without a renderer.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// From -1e6 to 1e6 on both axes, so it covers every coordinate drawn in these tests, those off the
// screen included.
constexpr RectF kUnbounded{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};
// Fractions of the picture as x, y, width, height. A later test passes {0.25, 0, 0.5, 1} to take
// the middle half of the width.
constexpr RectF kWhole{0.0f, 0.0f, 1.0f, 1.0f};

// A picture of its own colours: `pixel(x, y)` gives ARGB, row 0 at the top.
template <typename Pixel>
void WritePng(const std::string& path, int width, int height, Pixel pixel) {
  // ASSERT macros need a function that returns void, and they leave only this function. After a
  // failed write the calling test goes on, with the failure already recorded.
  const SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which may be more than width * 4, so the step to row y is made
    // on a byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << SDL_GetError();
  // The result is kept until the file is closed, so that a failed encoding does not leave the file
  // open.
  const std::string problem = EncodePng(*surface, file);
  ASSERT_EQ(SDL_RWclose(file), 0) << SDL_GetError();
  ASSERT_EQ(problem, "");
}

std::uint32_t Stripes(int x, int y) {
  // Alpha is 255 everywhere, which makes the picture opaque. Red and green wrap at 256: x = 7
  // gives 259, stored as 3. Pixel (1, 0) is 0xFF25000B.
  return 0xFF000000u | ((x * 37u & 0xFFu) << 16) | ((y * 53u & 0xFFu) << 8) | ((x + y) * 11u);
}

// Alpha rising across, colour changing down: every blend weight shows.
std::uint32_t Fading(int x, int y) {
  // Made for 16 by 16 pixels: alpha runs from 15 at x = 0 to 255 at x = 15, and green from 0 to
  // 240. At x = 16 the alpha would pass 255 and wrap.
  return (static_cast<std::uint32_t>(x * 16 + 15) << 24) | 0x00FF0000u |
         (static_cast<std::uint32_t>(y * 16) << 8) | 0x40u;
}

class PictureMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rungs-pictures-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X characters, so it needs a writable buffer,
    // and pattern holds the real path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::string error;
    // The callback writes to log_ through this, so log_ has to outlive the screen. It is declared
    // before screen_, and TearDown drops the screen first anyway.
    screen_ = SoftwareScreen::Open(
        kWidth, kHeight, [this](const std::string& line) { log_.push_back(line); }, &error);
    ASSERT_TRUE(screen_) << error;
  }
  void TearDown() override {
    // The renderer goes before the directory its pictures are read from. In ManyPicturesTest the
    // textures in pictures_ are members, destroyed only after this, so a texture has to bear
    // outliving its renderer.
    screen_.reset();
    std::filesystem::remove_all(dir_);
  }

  SdlRenderer& renderer() { return screen_->Renderer(); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  TexturePtr Load(const std::string& path) {
    std::string error;
    TexturePtr texture = renderer().LoadTexture(path, &error);
    // ASSERT cannot be used in a function that returns a value, so a failed load is recorded and
    // the null is handed back. A test that must stop there asserts on the result itself.
    EXPECT_TRUE(texture) << error;
    return texture;
  }

  // One frame drawing each picture over its rectangle with its tint.
  struct Draw {
    // Not owned: the caller's TexturePtr has to live until Frame returns.
    const Texture* texture;
    RectF dest;
    ColorRGBA tint;
  };
  // Returns kWidth * kHeight ARGB pixels, top row first, so pixel (x, y) is at y * kWidth + x. An
  // empty list still runs a whole frame, which some tests use to let the renderer get on with its
  // own work.
  std::vector<std::uint32_t> Frame(const std::vector<Draw>& draws) {
    renderer().BeginFrame();
    for (const Draw& d : draws) {
      renderer().DrawTexture(*d.texture, d.dest, kWhole, Affine{}, d.tint, kUnbounded);
    }
    renderer().EndFrame();
    return renderer().ReadScreenPixels();
  }

  std::filesystem::path dir_;
  std::vector<std::string> log_;
  std::unique_ptr<SoftwareScreen> screen_;
};

// The same frame drawn by SDL alone, the way the renderer did before it kept anything: every
// picture read at once, blended and smoothly stretched on every draw.
class SdlAlone {
 public:
  SdlAlone() {
    // A software renderer has to be given a surface, but nothing is drawn on this one. The frames
    // go to the target texture screen_, so a single pixel is enough.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                kWidth, kHeight);
  }
  ~SdlAlone() {
    // Textures belong to their renderer and go before it, and the renderer goes before the surface
    // it was created on.
    for (SDL_Texture* t : pictures_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(screen_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  SDL_Texture* Load(const std::string& path) {
    std::vector<std::uint8_t> file;
    std::string problem;
    // The file is read with ReadPictureFile rather than by SDL itself, so what this class does
    // independently of SdlRenderer is the drawing, not the reading.
    const SurfacePtr argb = ReadPictureFile(path, &file, &problem);
    if (!argb) {
      // A failure here does not stop the test; it is recorded and the caller gets null.
      ADD_FAILURE() << problem;
      return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, argb->w, argb->h);
    SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Linear scaling is set on every picture, as the stretched copies under test have to match
    // SDL's smooth result to the pixel.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pictures_.push_back(t);
    return t;
  }

  struct Draw {
    SDL_Texture* texture;
    SDL_FRect dest;
    SDL_Color tint;
  };
  std::vector<std::uint32_t> Frame(const std::vector<Draw>& draws) {
    SDL_SetRenderTarget(renderer_, screen_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Opaque black, the same ground SdlRenderer leaves where nothing is drawn; another test
    // expects 0xFF000000 there.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Draw& d : draws) {
      // The tint is state of the texture and stays from draw to draw. One picture can occur twice
      // in a frame with different tints, so both values are set before every copy.
      SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.texture, d.tint.a);
      SDL_RenderCopyF(renderer_, d.texture, nullptr, &d.dest);
    }
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    // Reads from the current render target, which is still screen_. Pixels are packed without
    // padding, hence the pitch of kWidth * 4.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  std::vector<SDL_Texture*> pictures_;
};

SDL_Color Bytes(ColorRGBA c) {
  // Rounds to the nearest byte for values from 0 to 1: 0.5 becomes 128 and 0.8 becomes 204. The
  // renderer's tints are compared exactly, so a different rounding there would show as a mismatch.
  auto b = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

TEST_F(PictureMemoryTest, KeptStretchesAndUnblendedOpaquePicturesDrawWhatSdlDraws) {
  WritePng(File("opaque.png"), 40, 30, Stripes);
  WritePng(File("fading.png"), 16, 16, Fading);
  TexturePtr opaque = Load(File("opaque.png"));
  TexturePtr fading = Load(File("fading.png"));
  SdlAlone sdl;
  SDL_Texture* sdlOpaque = sdl.Load(File("opaque.png"));
  SDL_Texture* sdlFading = sdl.Load(File("fading.png"));

  struct Case {
    const char* name;
    bool opaquePicture;
    RectF dest;
    ColorRGBA tint;
  } cases[] = {
      {"opaque, stretched over the screen", true, {0, 0, kWidth, kHeight}, {1, 1, 1, 1}},
      {"opaque, drawn at its size", true, {5, 6, 40, 30}, {1, 1, 1, 1}},
      {"opaque, tinted", true, {3, 2, 50, 41}, {0.8f, 0.4f, 0.2f, 1}},
      {"opaque, half transparent", true, {3, 2, 50, 41}, {1, 1, 1, 0.5f}},
      {"fading, enlarged", false, {4, 4, 37, 29}, {1, 1, 1, 1}},
      {"fading, shrunk and tinted", false, {20, 10, 11, 9}, {0.8f, 0.4f, 0.2f, 0.5f}},
      {"fading, partly off the screen", false, {-9, 30, 30, 30}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Texture& picture = c.opaquePicture ? *opaque : *fading;
    SDL_Texture* sdlPicture = c.opaquePicture ? sdlOpaque : sdlFading;
    const SDL_FRect dest{c.dest.x, c.dest.y, c.dest.width, c.dest.height};
    // Two pictures are laid under the one in question, so that see-through pixels blend with
    // varied colours and not just with black. The result is made once per case, since SDL alone
    // has nothing to keep between frames.
    const std::vector<std::uint32_t> expected =
        sdl.Frame({{sdlOpaque, {0, 0, kWidth, kHeight}, {255, 255, 255, 255}},
                   {sdlFading, {30, 20, 20, 20}, {255, 255, 255, 255}},
                   {sdlPicture, dest, Bytes(c.tint)}});
    // The first frame makes the stretched copies, the second draws from them.
    for (int frame = 0; frame < 2; ++frame) {
      // The same picture is drawn at two sizes in one frame, for instance the opaque one at 64 by
      // 48 and at 40 by 30. A kept copy must therefore be matched by its size as well as its
      // picture.
      EXPECT_EQ(Frame({{opaque.get(), {0, 0, kWidth, kHeight}, {1, 1, 1, 1}},
                       {fading.get(), {30, 20, 20, 20}, {1, 1, 1, 1}},
                       {&picture, c.dest, c.tint}}),
                expected)
          << "frame " << frame;
    }
  }
}

TEST_F(PictureMemoryTest, AStretchedPictureShowsItsNewPixelsOnceChanged) {
  TexturePtr picture = renderer().CreateTexture(4, 4, PixelFormat::RGBA8, FilterMode::Bilinear);
  auto fill = [&](ColorRGBA colour) {
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, colour);
    }
    // The SetPixel calls are followed by one Apply, after which the next draw has to show the new
    // colour.
    picture->Apply();
  };
  auto centre = [&] {
    const std::vector<std::uint32_t> pixels =
        Frame({{picture.get(), {0, 0, 40, 40}, {1, 1, 1, 1}}});
    // Pixel (20, 20), the middle of the 40 by 40 square. The picture has one colour throughout, so
    // the stretching itself cannot alter the value.
    return pixels[20 * kWidth + 20];
  };
  fill({1, 0, 0, 1});
  EXPECT_EQ(centre(), 0xFFFF0000u);
  // The red frame has already caused a stretch at this very size. A copy kept without regard to
  // the change would still give red here.
  fill({0, 1, 0, 1});
  EXPECT_EQ(centre(), 0xFF00FF00u);

  // Read from the screen: the green drawn at the left, over a picture turned blue.
  fill({0, 0, 1, 1});
  renderer().BeginFrame();
  TexturePtr green = renderer().CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  green->SetPixel(0, 0, {0, 1, 0, 1});
  green->Apply();
  renderer().DrawTexture(*green, {0, 0, 4, 4}, kWhole, Affine{}, {1, 1, 1, 1}, kUnbounded);
  // This rectangle counts y from the bottom of the screen: 48 - 4 = 44 up to 48 is the top four
  // rows, where the green was just drawn. The read has to happen before EndFrame, and no Apply
  // follows it, so ReadScreen itself must make the older blue copy invalid.
  picture->ReadScreen({0, kHeight - 4, 4, 4}, 0, 0);
  renderer().EndFrame();
  EXPECT_EQ(centre(), 0xFF00FF00u);
}

// Pictures of a megabyte each, more than the renderer keeps read at once.
class ManyPicturesTest : public PictureMemoryTest {
 protected:
  // 512 * 512 * 4 is 1,048,576 bytes, so ten pictures need 10,485,760. A picture is larger than
  // the 64 by 48 screen, and just its top left part is seen.
  static constexpr int kSide = 512;
  static constexpr int kCount = 10;

  void SetUp() override {
    PictureMemoryTest::SetUp();
    for (int i = 0; i < kCount; ++i) {
      const std::string path = File("p" + std::to_string(i) + ".png");
      // The colours run from 0x000010 to 0xBDBDCD, so the sum does not reach the alpha byte. All
      // differ from each other and from the black ground, which tells a wrong picture and an
      // undrawn one from the right one.
      const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i * 0x151515 + 0x10);
      WritePng(path, kSide, kSide, [colour](int, int) { return colour; });
      pictures_.push_back(Load(path));
      colours_.push_back(colour);
    }
  }

  // Draws picture i at its own size, which needs its pixels in every frame.
  std::uint32_t DrawnColour(int i) {
    return Frame({{pictures_[i].get(), {0, 0, kSide, kSide}, {1, 1, 1, 1}}})[0];
  }

  std::vector<TexturePtr> pictures_;
  std::vector<std::uint32_t> colours_;
};

TEST_F(ManyPicturesTest, PicturesGivenBackReadTheirFilesAgain) {
  // All of them would not fit.
  ASSERT_GT(std::size_t{kSide} * kSide * 4 * kCount, ResidentPictures::kDefaultBudget);
  // The budget is checked after each frame rather than at the end, so that it holds while pictures
  // are coming in too.
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(DrawnColour(i), colours_[i]) << "picture " << i;
    EXPECT_LE(renderer().Held().filePictures, ResidentPictures::kDefaultBudget) << "picture " << i;
  }
  // Since the ten do not fit together, some were given back in the first round and must be read
  // from their files now. The empty log shows that none of those reads failed.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(DrawnColour(i), colours_[i]) << "again " << i;
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ManyPicturesTest, AChangedPictureKeepsItsPixels) {
  pictures_[0]->SetPixel(0, kSide - 1, {1, 1, 1, 1});  // row 0 counts from the bottom
  pictures_[0]->Apply();
  // Drawing the nine others puts pressure on the budget while picture 0 lies unused.
  for (int i = 1; i < kCount; ++i) DrawnColour(i);
  // The white pixel exists only in memory. Had the picture been given back and read again, its
  // file would yield 0xFF000010 instead.
  EXPECT_EQ(DrawnColour(0), 0xFFFFFFFFu);
}

TEST_F(PictureMemoryTest, APictureWhoseFileWentAwaySaysSoOnceAndDrawsNothing) {
  const std::string path = File("gone.png");
  WritePng(path, 8, 8, Stripes);
  TexturePtr picture = Load(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 8);
  // The file goes after a good load but before the first draw, which is when the pixels are
  // needed. Width() was known without them.
  std::filesystem::remove(path);
  // The second frame meets the same missing file; the single log line checked below shows that the
  // failure is remembered and not reported per frame.
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<std::uint32_t> pixels = Frame({{picture.get(), {0, 0, 8, 8}, {1, 1, 1, 1}}});
    EXPECT_EQ(pixels[0], 0xFF000000u);
  }
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find(path + ": cannot read the picture"), std::string::npos) << log_[0];
}

// A PNG chunk: length, type, data and the CRC-32 over type and data.
std::string PngChunk(const std::string& type, const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : type + data) {
    // The cast keeps a byte above 0x7F from being sign-extended, which would flip the upper bits
    // of the checksum.
    crc ^= static_cast<std::uint8_t>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  // PNG numbers have their high byte first: 6 becomes 00 00 00 06.
  auto be = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The length counts the data alone, and the checksum leaves the length out. Six bytes of data
  // make a chunk of 4 + 4 + 6 + 4 = 18 bytes.
  return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc);
}

TEST_F(PictureMemoryTest, FilesThatAreNotWholePicturesFailWhenLoaded) {
  WritePng(File("good.png"), 8, 8, Stripes);
  std::ifstream in(File("good.png"), std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  };
  std::string badHeader = png;
  // Eight bytes of signature, four of length and four of type put the header's data at 16. The
  // width takes 16 to 19, so byte 20 is the top byte of the height.
  badHeader[20] ^= 0x40;  // the IHDR chunk's data: its checksum no longer holds
  // After the signature and the header chunk: a transparency chunk, cut or damaged.
  const std::size_t afterHeader = 8 + 25;
  // afterHeader is 33: the signature, then length, type, 13 bytes of data and checksum. Of this
  // chunk's 18 bytes the cut case below keeps 12, ending after four of the six data bytes.
  const std::string transparency = PngChunk("tRNS", std::string(6, '\x01'));
  std::string damagedTransparency = transparency;
  // The last byte belongs to the checksum, so the chunk keeps its length and data and fails by its
  // CRC alone.
  damagedTransparency.back() ^= 0x01;
  std::filesystem::create_directory(File("folder.png"));
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", File("none.png")},
      {"not a picture", write("text.png", "just some text\n")},
      {"cut short", write("short.png", png.substr(0, png.size() / 2))},
      {"damaged header", write("header.png", badHeader)},
      // The decoder loops on these, printing, if it is ever given them.
      {"cut inside a tRNS chunk",
       write("cut-trns.png", png.substr(0, afterHeader) + transparency.substr(0, 12))},
      {"a damaged tRNS chunk",
       write("bad-trns.png",
             png.substr(0, afterHeader) + damagedTransparency + png.substr(afterHeader))},
      {"a folder", File("folder.png")},
  };
  for (const Case& c : cases) {
    std::string error;
    // GoogleTest allows one capture of standard error at a time, so each round has to end its own
    // with GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer().LoadTexture(c.path, &error), nullptr) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the path and the fixed words.
    EXPECT_EQ(error.rfind(c.path + ": cannot read the picture: ", 0), 0u)
        << c.name << ": " << error;
  }
}

// A whole file the decoder still has words about (transparency on a picture with alpha): the
// picture draws, and the decoder's words stay off standard error.
TEST_F(PictureMemoryTest, TheDecodersOwnMessagesStayOffStandardError) {
  WritePng(File("good.png"), 8, 8, Stripes);
  std::ifstream in(File("good.png"), std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t afterHeader = 8 + 25;
  const std::string path = File("odd.png");
  // The added chunk stands between the header and the rest and has a correct checksum, so unlike
  // the damaged ones above it gets past the load.
  std::ofstream(path, std::ios::binary) << png.substr(0, afterHeader) +
                                               PngChunk("tRNS", std::string(6, '\x01')) +
                                               png.substr(afterHeader);
  std::string error;
  TexturePtr picture = renderer().LoadTexture(path, &error);
  ASSERT_NE(picture, nullptr) << error;
  // The capture surrounds the frame and not the load, because the pixels are decoded at the first
  // draw.
  testing::internal::CaptureStderr();
  Frame({{picture.get(), {0, 0, 8, 8}, {1, 1, 1, 1}}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TextCacheBudgetTest, OldTextsGoPastTheByteBudgetButNotThoseOfThisFrame) {
  auto text = [] {
    return std::make_shared<RecordingTexture>(nullptr, 10, 10, PixelFormat::RGBA8,
                                              FilterMode::Point);  // 400 bytes
  };
  auto key = [](const char* t) { return TextKey{1, t, 0.0f, 0}; };
  // The second number is the byte budget. Three texts of 400 bytes make 1200, already past 1000
  // within the first frame.
  TextCache cache(100, 1000);
  TexturePtr a = text();
  cache.Insert(key("a"), a);
  cache.Insert(key("b"), text());
  cache.Insert(key("c"), text());
  // All drawn in this frame: over the budget, and kept.
  EXPECT_EQ(cache.Size(), 3u);
  cache.BeginFrame();
  // Finding the text counts as using it in the new frame, which protects it from the insertion
  // that follows.
  EXPECT_EQ(cache.Find(key("a")), a);
  // With this text the total would be 1600. Dropping one old text leaves 1200, still too much, so
  // both b and c have to go and 800 remain.
  cache.Insert(key("d"), text());
  EXPECT_EQ(cache.Find(key("b")), nullptr);
  EXPECT_EQ(cache.Find(key("c")), nullptr);
  EXPECT_EQ(cache.Find(key("a")), a);
  EXPECT_EQ(cache.Bytes(), 800u);
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// Frames of a blank screen until the renderer has taken up what it was asked to prepare; each
// one drawn, as prepared pictures wait for a frame that draws.
bool IdleUntil(SdlRenderer& renderer, const std::function<bool()>& done) {
  // The condition is tested before each frame, so nothing runs if it already holds. With a delay
  // of 1 ms a frame, the limit allows about five seconds or more before giving up.
  for (int i = 0; i < 5000 && !done(); ++i) {
    renderer.RedrawNextFrame();
    renderer.BeginFrame();
    renderer.EndFrame();
    SDL_Delay(1);
  }
  // Asked once more, so that a condition met by the very last frame still counts.
  return done();
}

TEST_F(PictureMemoryTest, APreparedPictureDrawsTheSamePixelsWithoutStretchingInTheFrame) {
  const std::string path = File("backdrop.png");
  WritePng(path, 40, 30, Stripes);
  // One file is loaded as two textures: this one is prepared ahead, the other is stretched in its
  // frame and gives the pixels to compare with.
  TexturePtr prepared = Load(path);
  TexturePtr plain = Load(path);
  ASSERT_TRUE(prepared && plain);
  const RectF screen{0, 0, kWidth, kHeight};
  renderer().Prepare(prepared, screen, kWhole);
  ASSERT_TRUE(IdleUntil(renderer(), [&] { return renderer().Held().stretched > 0; }));
  EXPECT_EQ(renderer().Held().filePictures, 0u) << "stretched ahead, its own pixels not held";
  // Noted before the draw; an equal count after it shows that the frame used the copy made ahead.
  const std::size_t stretched = renderer().Held().stretched;
  const std::vector<std::uint32_t> fromPrepared = Frame({{prepared.get(), screen, {}}});
  EXPECT_EQ(renderer().Held().stretched, stretched) << "nothing stretched in the frame";
  const std::vector<std::uint32_t> fromPlain = Frame({{plain.get(), screen, {}}});
  EXPECT_EQ(fromPrepared, fromPlain);

  // A part of it, as a background cropped at the sides is drawn.
  const RectF middle{0.25f, 0.0f, 0.5f, 1.0f};
  TexturePtr cropped = Load(path);
  renderer().Prepare(cropped, screen, middle);
  ASSERT_TRUE(IdleUntil(renderer(), [&] { return renderer().Held().stretched > stretched; }));
  const std::size_t withCrop = renderer().Held().stretched;
  // Frame passes the whole picture on every draw, so a cropped one needs its own sequence. The
  // middle half of the 40 pixels is columns 10 to 29.
  auto drawPart = [&](const TexturePtr& picture) {
    renderer().BeginFrame();
    renderer().DrawTexture(*picture, screen, middle, Affine{}, {}, kUnbounded);
    renderer().EndFrame();
    return renderer().ReadScreenPixels();
  };
  const std::vector<std::uint32_t> partPrepared = drawPart(cropped);
  EXPECT_EQ(renderer().Held().stretched, withCrop) << "nothing stretched in the frame";
  EXPECT_EQ(partPrepared, drawPart(plain));

  // A picture dropped while it is prepared, or whose file went, is no trouble.
  TexturePtr dropped = Load(path);
  renderer().Prepare(dropped, {0, 0, 30, 20}, kWhole);
  // The test's reference goes right after the request, before any frame has had a chance to take
  // it up.
  dropped.reset();
  TexturePtr gone = Load(path);
  std::filesystem::remove(path);
  renderer().Prepare(gone, {0, 0, 30, 20}, kWhole);
  // Gives both requests fifty frames to be taken up. A preparation that fails must stay silent,
  // whereas drawing a picture whose file is gone does log a line.
  for (int i = 0; i < 50; ++i) Frame({});
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// A background drawn before its preparation is taken up waits for it rather than reading its
// file again; the next backgrounds made ahead take over the textures of those shown no more.
TEST_F(PictureMemoryTest, BackgroundsMadeAheadAreWaitedForAndTakeOverOldTextures) {
  const std::size_t screenBytes = std::size_t{kWidth} * kHeight * 4;
  const RectF screen{0, 0, kWidth, kHeight};
  std::vector<TexturePtr> backgrounds;
  for (int i = 0; i < 4; ++i) {
    const std::string path = File("background" + std::to_string(i) + ".png");
    WritePng(path, 40 + i, 30, Stripes);
    backgrounds.push_back(Load(path));
    ASSERT_TRUE(backgrounds.back());
  }
  TexturePtr plain = Load(File("background0.png"));
  const std::vector<std::uint32_t> expected = Frame({{plain.get(), screen, {}}});
  plain.reset();
  for (int i = 0; i < 50; ++i) Frame({});

  renderer().Prepare(backgrounds[0], screen, kWhole);
  EXPECT_EQ(Frame({{backgrounds[0].get(), screen, {}}}), expected) << "drawn at once";
  EXPECT_EQ(renderer().Held().filePictures, 0u) << "the file was read once, ahead";
  std::size_t held = 0;
  for (std::size_t i = 1; i < backgrounds.size(); ++i) {
    renderer().Prepare(backgrounds[i], screen, kWhole);
    ASSERT_TRUE(IdleUntil(renderer(), [&] { return !renderer().PreparingAhead(); }));
    Frame({{backgrounds[i].get(), screen, {}}});
    // The one shown, the one left, the first stretch drawn and those made ahead at most.
    EXPECT_LE(renderer().Held().stretched, (3 + ScaledPictures::kMadeAhead) * screenBytes)
        << "background " << i;
    if (i == 1) held = renderer().Held().stretched;
    EXPECT_EQ(renderer().Held().stretched, held)
        << "background " << i << " takes over the texture of one shown no more";
  }
  EXPECT_EQ(renderer().Held().filePictures, 0u);
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// The main menu gets the next level's background and the shop's ready at once, and keeps its
// own while the shop shows: going to either and back stretches nothing in the frame.
TEST_F(PictureMemoryTest, TwoBackgroundsMadeAheadAndTheOneLeftDrawWithoutAStretch) {
  const RectF screen{0, 0, kWidth, kHeight};
  std::vector<TexturePtr> backgrounds;
  for (int i = 0; i < 3; ++i) {
    const std::string path = File("screen" + std::to_string(i) + ".png");
    WritePng(path, 40 + i, 30, Stripes);
    backgrounds.push_back(Load(path));
    ASSERT_TRUE(backgrounds.back());
  }
  renderer().Prepare(backgrounds[0], screen, kWhole);
  Frame({{backgrounds[0].get(), screen, {}}});
  for (std::size_t next : {1u, 2u}) {
    renderer().Prepare(backgrounds[next], screen, kWhole);
    ASSERT_TRUE(IdleUntil(renderer(), [&] { return !renderer().PreparingAhead(); }));
    Frame({{backgrounds[0].get(), screen, {}}});
  }
  const std::size_t held = renderer().Held().stretched;
  for (int shown : {2, 0, 1, 0, 2}) {
    Frame({{backgrounds[static_cast<std::size_t>(shown)].get(), screen, {}}});
    EXPECT_EQ(renderer().Held().stretched, held) << "background " << shown << " stretched again";
  }
  EXPECT_EQ(renderer().Held().filePictures, 0u) << "every file was read once, ahead";
  EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// A picture of one colour stretched far holds no stretch of its drawn size, and draws the same
// pixels whether read from a file or made (sdl_one_colour_fill_test holds them to the stretch).
TEST(UniformPictureTest, StretchedFarHoldsNoStretchAndDrawsAlikeFromAFileOrMade) {
  constexpr int kWide = 700, kHigh = 300;
  std::string error;
  std::unique_ptr<SoftwareScreen> screen = SoftwareScreen::Open(kWide, kHigh, {}, &error);
  ASSERT_TRUE(screen) << error;
  SdlRenderer& renderer = screen->Renderer();
  std::string dir = (std::filesystem::temp_directory_path() / "rungs-uniform-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/dim.png";
  WritePng(path, 16, 16, [](int, int) { return 0xA8100C1Cu; });
  TexturePtr fromFile = renderer.LoadTexture(path, &error);
  ASSERT_TRUE(fromFile) << error;
  TexturePtr made = renderer.CreateTexture(16, 16, PixelFormat::RGBA8, FilterMode::Bilinear);
  TexturePtr backdrop = renderer.CreateTexture(7, 3, PixelFormat::RGB8, FilterMode::Bilinear);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) made->SetPixel(x, y, UnpackArgb(0xA8100C1Cu));
  }
  made->Apply();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) backdrop->SetPixel(x, y, UnpackArgb(Stripes(x * 30, y * 40)));
  }
  backdrop->Apply();
  auto frame = [&](const TexturePtr& dim, ColorRGBA tint) {
    renderer.RedrawNextFrame();
    renderer.BeginFrame();
    renderer.DrawTexture(*backdrop, {0, 0, kWide, kHigh}, kWhole, Affine{}, {}, kUnbounded);
    renderer.DrawTexture(*dim, {-3, 5, kWide + 10, kHigh - 20}, kWhole, Affine{}, tint, kUnbounded);
    renderer.EndFrame();
    return renderer.ReadScreenPixels();
  };
  const std::vector<std::uint32_t> plain = frame(fromFile, {});
  const std::vector<std::uint32_t> tinted = frame(fromFile, {1, 0.5f, 1, 0.7f});
  // The backdrop's stretch fills the screen; the dimming's tiles are a fraction of it.
  EXPECT_LT(renderer.Held().stretched, static_cast<std::size_t>(kWide) * kHigh * 4 * 3 / 2)
      << "the one-colour picture holds no stretch of its drawn size";
  EXPECT_EQ(plain, frame(made, {}));
  EXPECT_EQ(tinted, frame(made, {1, 0.5f, 1, 0.7f}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::sdl
