// The game's assets split as the web build splits them (tools/web/split_assets.py): the game
// starts on the first part alone, and the main menu, every screen one tap from it, the shop's
// packages and the first level draw every picture they show; once the rest lands, every picture of
// the scene draws, and the listing holds every file as it is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/scene_loader.h"
#include "platform/asset_arrivals.h"
#include "platform/dummy/memory_store.h"
#include "platform/sdl/asset_landing.h"
#include "platform/sdl/audio/audio_output.h"
#include "platform/sdl/headless_backend.h"
#include "test_dir.h"

namespace {

namespace fs = std::filesystem;

// The repository's assets split once for every test; the rest's bytes read back.
class SplitAssets {
 public:
  SplitAssets() {
    const fs::path staged = fs::path(dir_.Path()) / "staged";
    fs::create_directories(staged / "fonts");
    fs::copy(fs::path(RUNGS_TEST_SOURCE_DIR) / "assets", staged / "assets",
             fs::copy_options::recursive);
    const std::string command = "/usr/bin/python3 " + std::string(RUNGS_TEST_SOURCE_DIR) +
                                "/tools/web/split_assets.py " + staged.string() + " " +
                                dir_.Path() + " >/dev/null";
    ok_ = std::system(command.c_str()) == 0;
    std::ifstream in(dir_.Path() + "/rest.data", std::ios::binary);
    rest_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Ok() const { return ok_; }
  std::string Assets() const { return dir_.Path() + "/first/assets"; }
  std::string Listing() const { return Assets() + "/files.list"; }
  const std::vector<std::uint8_t>& Rest() const { return rest_; }

 private:
  TestDir dir_;
  bool ok_ = false;
  std::vector<std::uint8_t> rest_;
};

// A fresh split for each test: a test writes the rest into its first part.
class AssetsInTwoParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(split_.Ok()) << "tools/web/split_assets.py failed";
    platform::assetArrivals().Clear();
    ASSERT_EQ(landing_.ExpectListed(split_.Listing(), platform::assetArrivals()), "");
    ASSERT_TRUE(platform::assetArrivals().AnyComing());
    platform::sdl::HeadlessConfig config;
    config.width = 1560;
    config.height = 721;
    config.deltaTime = 0.05f;
    std::string error;
    backend_ = platform::sdl::HeadlessBackend::Open(config, &error);
    ASSERT_TRUE(backend_) << error;
    const app::SceneSources sources{split_.Assets() + "/scene.json", split_.Assets(),
                                    app::kSystemFontDir};
    session_ = app::GameSession::Start(
        backend_->GetServices(), sources, [this] { return &store_; }, &error);
    ASSERT_TRUE(session_) << error;
  }
  void TearDown() override {
    session_.reset();
    backend_.reset();
    platform::assetArrivals().Clear();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) backend_->RunFrame(session_->Host());
  }
  void Tap(const std::string& path) {
    const app::RectangleRegistry::Entry* entry = session_->GetScene().rectangles.Find(path);
    ASSERT_NE(entry, nullptr) << path;
    const RectF r = session_->GetScene().rectangles.ScreenRect(*entry);
    const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    backend_->PointerDown(centre);
    Frames(1);
    backend_->PointerUp(centre);
    Frames(10);
  }
  long Missing() { return backend_->Renderer().DrawsOfPicturesComing(); }

  // Draws `picture` over the screen in a frame of its own: false when it drew nothing.
  bool Draws(const platform::TexturePtr& picture) {
    if (!picture) return true;
    const long before = Missing();
    platform::sdl::SdlRenderer& renderer = backend_->Renderer();
    renderer.BeginFrame();
    renderer.DrawTexture(*picture, {0, 0, 100, 100}, {0, 0, 1, 1}, Affine{}, {1, 1, 1, 1},
                         {0, 0, 1560, 721});
    renderer.EndFrame();
    return Missing() == before;
  }

  SplitAssets split_;
  platform::sdl::AssetLanding landing_{split_.Assets(), platform::sdl::AudioOutput::kRate, {}};
  platform::MemoryStore store_;
  std::unique_ptr<platform::sdl::HeadlessBackend> backend_;
  std::unique_ptr<app::GameSession> session_;
};

TEST_F(AssetsInTwoParts, TheMainMenuAndEveryScreenOneTapAwayNeedOnlyTheFirstPart) {
  Frames(5);
  EXPECT_EQ(Missing(), 0) << "the main menu";
  for (const char* button : {"mainMenu.newGameButton", "mainMenu.packageButton",
                             "mainMenu.optionsButton", "help.helpButton"}) {
    // A new game at the main menu.
    TearDown();
    SetUp();
    Frames(5);
    Tap(button);
    EXPECT_EQ(Missing(), 0) << button;
    // Every package's characters, a tap on its tab away.
    if (std::string(button) == "mainMenu.packageButton") {
      for (int i = 0; i < 5; ++i) {
        const std::string tab = "packageMenu.package[" + std::to_string(i) + "].button";
        Tap(tab);
        EXPECT_EQ(Missing(), 0) << tab;
      }
    }
    // The board's play as far as its first level can go: PLAY, the descent, its result.
    if (std::string(button) == "mainMenu.newGameButton") {
      Tap("gameplay.playButton");
      Frames(200);
      EXPECT_EQ(Missing(), 0) << "the first level's descent and result";
    }
  }
}

TEST_F(AssetsInTwoParts, OnceTheRestLandsEveryPictureOfTheSceneDraws) {
  Frames(5);
  const app::Scene& scene = session_->GetScene();
  ASSERT_FALSE(scene.gameplay->backgroundImage.empty());
  EXPECT_FALSE(Draws(scene.gameplay->backgroundImage.back())) << "a later level's background";

  ASSERT_TRUE(
      landing_.Unpack(split_.Rest().data(), split_.Rest().size(), 2, platform::assetArrivals()));
  EXPECT_FALSE(platform::assetArrivals().AnyComing());
  for (const platform::TexturePtr& background : scene.gameplay->backgroundImage) {
    EXPECT_TRUE(Draws(background));
  }
  for (const GameplayClass::Character& character : scene.gameplay->character) {
    for (const platform::TexturePtr& picture :
         {character.normalHead, character.body, character.correctHead, character.wrongHead}) {
      EXPECT_TRUE(Draws(picture));
    }
  }
  Frames(5);
  EXPECT_EQ(Missing(), 1) << "only the draw made before the rest landed";
}

// Every file of the listing is what it says: its bytes, a picture's sides and check, a clip's.
TEST(AssetListingOfTheGame, EveryListedFileIsAsListed) {
  SplitAssets split;
  ASSERT_TRUE(split.Ok());
  platform::AssetArrivals arrivals;
  std::vector<std::string> log;
  platform::sdl::AssetLanding landing(split.Assets(), platform::sdl::AudioOutput::kRate,
                                      [&log](const std::string& line) { log.push_back(line); });
  ASSERT_EQ(landing.ExpectListed(split.Listing(), arrivals), "");
  ASSERT_TRUE(arrivals.AnyComing());
  ASSERT_TRUE(landing.Unpack(split.Rest().data(), split.Rest().size(), 2, arrivals));
  EXPECT_TRUE(log.empty()) << log.front();
  // The first part's files too, which were never expected.
  for (const platform::ListedAsset& asset : landing.Listing()) {
    if (asset.part == 1) arrivals.Expect(landing.PathOf(asset), asset);
  }
  landing.CheckArrived(arrivals);
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_FALSE(arrivals.AnyComing());
  std::size_t pictures = 0;
  for (const platform::ListedAsset& asset : landing.Listing()) {
    pictures += asset.kind == platform::ListedAsset::Kind::Picture ? 1 : 0;
  }
  EXPECT_GT(pictures, 0u);
}

}  // namespace
