/*
 * Takes a snapshot of the game screen as a flat list of textured rectangles plus one line of text,
 * then replays it straight through the renderer. The constructor does all the lookup and layout,
 * using the GUI's own placement and slicing functions, so that Draw has only draw calls left to
 * make. Later changes in the game do not reach the snapshot; a new board needs a new object. The
 * renderer is held by reference and must outlive it.
 */
#include "reference_frame.h"

#include <array>
#include <cstddef>
#include <string>

#include "gameplay_test_peer.h"
#include "platform/gui/geometry_internal.h"
#include "platform/gui/style.h"

namespace bench {

namespace {

using Peer = GameplayTestPeer;

}  // namespace

ReferenceFrame::ReferenceFrame(BenchGame& game)
    : renderer_(game.Renderer()),
      clip_{0.0f, 0.0f, static_cast<float>(game.Width()), static_cast<float>(game.Height())} {
  Gameplay& g = game.Game();
  platform::Skin& skin = *game.Menu().guiSkin;
  const auto background = static_cast<std::size_t>(Peer::BackgroundIndex(g));
  AddPicture(g.backgroundImage.at(background), g.backgroundRect.Get(), false);

  const RectF& area = Peer::SavedLinesRect(g);
  // The board picture starts one line width above the columns: with realTop 100 and lineWidth 8 it
  // is placed at 92. Only the top is worked out here; the rest comes from the saved rectangle.
  const float top = static_cast<float>(g.lineDrawnHeader.front().line.realTop - g.lineWidth);
  AddPicture(Peer::SavedLines(g), {area.x, top, area.width, area.height}, false);

  for (const GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) {
    const auto character = static_cast<std::size_t>(column.head.character);
    AddPicture(g.character.at(character).normalHead, column.head.position.Get(), true);
  }

  const platform::Style& level = skin.Find(g.levelLabel.style);
  AddPanel(level.normal.background, g.levelLabel.Get(), level.border);
  // A style without a font of its own falls back to the skin's; if that is null too, Draw leaves
  // the number out.
  font_ = level.font ? level.font : skin.font;
  levelText_ = std::to_string(Peer::Level(g));
  const RectF label = g.levelLabel.Get();
  const platform::RectOffset& pad = level.padding;
  // The padding is taken off the label: a width of 100 with 8 left and 12 right leaves 80,
  // starting 8 further in.
  textRect_ = {label.x + static_cast<float>(pad.left), label.y + static_cast<float>(pad.top),
               label.width - static_cast<float>(pad.left + pad.right),
               label.height - static_cast<float>(pad.top + pad.bottom)};
  anchor_ = level.alignment;
  textColor_ = level.normal.textColor;

  for (const GUIClass::Rectangle* button : {&g.menuButton, &g.playButton}) {
    const platform::Style& style = skin.Find(button->style);
    AddPanel(style.normal.background, button->Get(), style.border);
  }
}

void ReferenceFrame::AddPicture(const platform::TexturePtr& texture, const RectF& rect, bool fit) {
  if (!texture) return;
  platform::gui_detail::Piece piece;
  const platform::ScaleMode mode =
      fit ? platform::ScaleMode::ScaleToFit : platform::ScaleMode::StretchToFill;
  // Nothing is listed when there is no texture or the placement reports nothing to draw.
  if (!platform::gui_detail::PlacePicture(rect, texture->Width(), texture->Height(), mode,
                                          &piece)) {
    return;
  }
  pictures_.push_back({texture, piece.dest, piece.uv});
}

// A nine-sliced panel is as many pictures as it has pieces, the same ones the GUI draws.
void ReferenceFrame::AddPanel(const platform::TexturePtr& texture, const RectF& rect,
                              const platform::RectOffset& border) {
  if (!texture) return;
  std::array<platform::gui_detail::Piece, 9> pieces;
  const int count =
      platform::gui_detail::NineSlice(rect, texture->Width(), texture->Height(), border, &pieces);
  // Only the first count entries are filled in by the slicing, so the rest of the array must not
  // be read.
  for (int i = 0; i < count; ++i) {
    pictures_.push_back({texture, pieces[static_cast<std::size_t>(i)].dest,
                         pieces[static_cast<std::size_t>(i)].uv});
  }
}

void ReferenceFrame::Draw() {
  const Affine identity;
  const ColorRGBA white;
  renderer_.BeginFrame();
  // List order is paint order, so later pictures cover earlier ones, and the number goes on last,
  // over its panel.
  for (const Picture& picture : pictures_) {
    renderer_.DrawTexture(*picture.texture, picture.dest, picture.uv, identity, white, clip_);
  }
  if (font_) {
    renderer_.DrawText(*font_, levelText_, textRect_, anchor_, false, textColor_, identity, clip_);
  }
  renderer_.EndFrame();
}

}  // namespace bench
