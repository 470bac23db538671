/*
 * Checks the parser that turns a text listing into ListedAsset entries, and the AssetArrivals
 * record of which paths are still on their way. The parser answers an empty string on success, or
 * one message naming the line and the problem. The record moves a path from expected to landed or
 * refused, and its generation number rises with each such change.
 */
#include "platform/asset_arrivals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(AssetListingTest, ReadsEveryKindAndSkipsComments) {
  std::vector<ListedAsset> assets;
  // The header line and the blank line add no entry, and the last line counts although no newline
  // ends it.
  ASSERT_EQ(ParseAssetListing("# part bytes kind width height name\n"
                              "1 28050 picture 1920 1080 pictures/menu background.png\n"
                              "\n"
                              "2 136338 clip 0 0 sounds/menu_music.ogg\n"
                              "2 7 other 0 0 characters.json",
                              &assets),
            "");
  // A fatal check, because the lines below index up to assets[2].
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets[0].part, 1);
  EXPECT_EQ(assets[0].bytes, 28050u);
  EXPECT_EQ(assets[0].kind, ListedAsset::Kind::Picture);
  EXPECT_EQ(assets[0].width, 1920);
  EXPECT_EQ(assets[0].height, 1080);
  EXPECT_EQ(assets[0].name, "pictures/menu background.png");  // a name may hold spaces
  EXPECT_EQ(assets[1].kind, ListedAsset::Kind::Clip);
  EXPECT_EQ(assets[1].part, 2);
  EXPECT_EQ(assets[2].kind, ListedAsset::Kind::Other);
  EXPECT_EQ(assets[2].name, "characters.json");
}

struct BadLine {
  const char* line;
  const char* problem;
};

class AssetListingBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(AssetListingBadLineTest, RefusesTheLineAndKeepsNothing) {
  std::vector<ListedAsset> assets;
  const std::string text = std::string("1 5 other 0 0 first.txt\n") + GetParam().line + "\n";
  EXPECT_EQ(ParseAssetListing(text, &assets), std::string("line 2: ") + GetParam().problem);
  EXPECT_TRUE(assets.empty());
}

// Each row goes wrong at one field. The twenty-digit size is all digits but exceeds 64 bits, and
// "5x" has a number with a tail. A missing name gets the same message as an absolute path, a ".."
// step or an empty path step.
INSTANTIATE_TEST_SUITE_P(
    Lines, AssetListingBadLineTest,
    ::testing::Values(
        BadLine{"3 5 other 0 0 a.txt", "the part is not 1 or 2"},
        BadLine{"x 5 other 0 0 a.txt", "the part is not 1 or 2"},
        BadLine{"1 -5 other 0 0 a.txt", "the size is not a number"},
        BadLine{"1 5x other 0 0 a.txt", "the size is not a number"},
        BadLine{"1 99999999999999999999 other 0 0 a.txt", "the size is not a number"},
        BadLine{"1 5 font 0 0 a.ttf", "the kind is not picture, clip or other"},
        BadLine{"1 5 picture 10", "no width and height"},
        BadLine{"1 5 picture 0 10 a.png", "a picture's sides must be 1 to 32768"},
        BadLine{"1 5 picture 10 40000 a.png", "a picture's sides must be 1 to 32768"},
        BadLine{"1 5 clip 10 10 a.ogg", "only a picture has a width and height"},
        BadLine{"1 5 other 0 0", "the name is not a file inside the assets folder"},
        BadLine{"1 5 other 0 0 /etc/passwd", "the name is not a file inside the assets folder"},
        BadLine{"1 5 other 0 0 ../scene.json", "the name is not a file inside the assets folder"},
        BadLine{"1 5 other 0 0 a/../../b", "the name is not a file inside the assets folder"},
        BadLine{"1 5 other 0 0 a//b", "the name is not a file inside the assets folder"},
        BadLine{"1 5 other 0 0 a/", "the name is not a file inside the assets folder"}));

TEST(AssetArrivalsTest, AFileIsComingUntilItLandsOrIsRefused) {
  AssetArrivals arrivals;
  ListedAsset picture;
  picture.kind = ListedAsset::Kind::Picture;
  picture.width = 3;
  picture.height = 2;
  // A path that was never expected counts as here, and Coming gives null for it.
  EXPECT_EQ(arrivals.StateOf("/a/x.png"), AssetArrivals::State::Here);
  EXPECT_EQ(arrivals.Coming("/a/x.png"), nullptr);

  const auto before = arrivals.Generation();
  arrivals.Expect("/a/x.png", picture);
  arrivals.Expect("/a/y.png", picture);
  EXPECT_GT(arrivals.Generation(), before);
  // Must be fatal, since the next line dereferences the pointer.
  ASSERT_NE(arrivals.Coming("/a/x.png"), nullptr);
  EXPECT_EQ(arrivals.Coming("/a/x.png")->width, 3);
  EXPECT_EQ(arrivals.StateOf("/a/z.png"), AssetArrivals::State::Here);
  EXPECT_TRUE(arrivals.AnyComing());

  auto seen = arrivals.Generation();
  arrivals.Landed("/a/x.png");
  EXPECT_GT(arrivals.Generation(), seen);
  EXPECT_EQ(arrivals.StateOf("/a/x.png"), AssetArrivals::State::Here);
  EXPECT_EQ(arrivals.Coming("/a/x.png"), nullptr);

  seen = arrivals.Generation();
  // A refusal also ends the waiting: y.png was the last path expected, so nothing is coming any
  // more.
  arrivals.Refused("/a/y.png");
  EXPECT_GT(arrivals.Generation(), seen);
  EXPECT_EQ(arrivals.StateOf("/a/y.png"), AssetArrivals::State::Refused);
  EXPECT_EQ(arrivals.Coming("/a/y.png"), nullptr);
  EXPECT_FALSE(arrivals.AnyComing());
  EXPECT_TRUE(arrivals.ComingPaths().empty());

  // Nothing changes for a file never expected, nor for one refused twice.
  seen = arrivals.Generation();
  arrivals.Landed("/a/never.png");
  arrivals.Refused("/a/y.png");
  // An equal generation means that code comparing it with an earlier value sees no change.
  EXPECT_EQ(arrivals.Generation(), seen);
}

}  // namespace
}  // namespace platform
