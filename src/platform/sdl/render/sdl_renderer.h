#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/renderer.h"
#include "platform/sdl/render/draw_list.h"
#include "platform/sdl/render/occluders.h"
#include "platform/sdl/render/picture_preparer.h"
#include "platform/sdl/render/quad.h"
#include "platform/sdl/render/scaled_pictures.h"
#include "platform/sdl/render/text_cache.h"
#include "platform/sdl/sdl_context.h"

namespace platform::sdl {

class SdlFont;
class SdlTexture;

// platform::Renderer over an SDL_Renderer: a window's renderer or a software renderer drawing
// into memory. Every frame is drawn into a screen target of a fixed size (ARGB8888), so the
// screen can always be read back; whoever shows it (a window) copies that target out. A
// window whose output is the screen's size may instead be drawn into straight (see
// DrawStraightIntoWindow): no target is held and no copy made, and the screen is read from
// the window's back buffer while the frame is in it.
//
// Draws are recorded during the frame and drawn at its end, so that a frame that draws exactly
// what the frame on the screen drew is neither drawn again nor presented, and so that what a
// later opaque picture covers is left out. Reading the screen, or changing a picture already
// drawn in the frame, draws what is recorded first, so every read sees the frame so far.
//
// Its parts live in files of their own: the frames compared and drawn (`sdl_renderer_frames`),
// the draws that later opaque pictures cover (`_covered`), the drawing of one quad (`_quads`),
// pictures read and stretched ahead (`_prepared`), texts (`_text`), reading the screen back
// (`_screenshots`) and the draws made once ahead of the first frame (`_warm_up`).
class SdlRenderer final : public Renderer {
 public:
  // No texture is made larger than this a side, whatever the SDL renderer would take.
  static constexpr int kLargestTextureSide = 8192;
  using LogFunction = std::function<void(const std::string&)>;

  // `renderer` stays the caller's and must outlive the result. Null with `error` filled when
  // the screen target cannot be made.
  static std::unique_ptr<SdlRenderer> Create(SDL_Renderer* renderer, int width, int height,
                                             LogFunction log, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int ScreenWidth() const override { return context_->width; }
  int ScreenHeight() const override { return context_->height; }
  TexturePtr CreateTexture(int width, int height, PixelFormat format, FilterMode filter) override;
  TexturePtr LoadTexture(const std::string& path, std::string* error) override;
  FontPtr LoadFont(const std::string& path, int pixelSize, std::string* error) override;
  void DrawTexture(const Texture& texture, const RectF& dest, const RectF& uv,
                   const Affine& transform, ColorRGBA tint, const RectF& clip) override;
  void DrawText(const Font& font, std::string_view text, const RectF& rect, TextAnchor anchor,
                bool wordWrap, ColorRGBA color, const Affine& transform,
                const RectF& clip) override;
  Vec2 MeasureText(const Font& font, std::string_view text, float wrapWidth) override;
  void Prepare(const TexturePtr& texture, const RectF& dest, const RectF& uv) override;
  void BeginFrame() override;
  // Draws the frame into the screen target and runs the presenter, if any; unless the frame
  // draws what the screen already shows, when it does neither.
  void EndFrame() override;
  // True when the last EndFrame drew and presented its frame; false when it was unchanged.
  bool FramePresented() const { return presented_; }
  // The next frame is drawn and presented even if unchanged (the window lost its pixels).
  void RedrawNextFrame() { list_.ForgetShown(); }
  // Off: every frame is drawn, as for measuring what drawing costs.
  void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
  long FramesSkipped() const { return framesSkipped_; }
  // Off: what later opaque pictures cover is drawn all the same (the same pixels, more work).
  void SetLeaveOutCovered(bool leaveOut) { leaveOutCovered_ = leaveOut; }
  // Off: a large stretch of texels of one colour is stretched as any other instead of filled
  // with that colour (the same pixels, more work).
  void SetFillOneColour(bool fill) { fillOneColour_ = fill; }
  // Pictures are still being read or stretched ahead of their first draw.
  bool PreparingAhead() const { return !preparer_->Idle(); }
  // Where pictures are prepared without a thread: the oldest queued job done now, in a task
  // of the caller's choosing (the web's start, before the first frame that draws it); what it
  // made is taken up by the next frame that draws.
  void PrepareOneNow() { preparer_->RunOne(); }
  // Takes up one picture prepared meanwhile, if any: its texture is made now rather than in
  // the next frame that draws (for the web's start, in a task of its own).
  void TakeUpOnePrepared() { TakeUpPrepared(); }
  // Draws once, out of sight, each kind of draw the frames make, so that a GPU renderer has
  // its programs made before the first frame (the web's start runs it in a task of its own).
  // Changes nothing a frame draws.
  void WarmUpDrawing();
  // Pictures are still being read or stretched; what is done waits for a frame that draws.
  bool ReadingAhead() const { return !preparer_->Finished(); }
  long TexturesCreated() const override { return context_->texturesCreated; }
  long PicturesPrepared() const { return context_->picturesPrepared; }
  long BackgroundsStretchedInFrames() const { return context_->backgroundsStretchedInFrames; }
  // Draws left out because their picture's file had not landed yet.
  long DrawsOfPicturesComing() const { return context_->drawsOfPicturesComing; }

  // Null while frames are drawn straight into the window.
  SDL_Texture* ScreenTarget() const { return context_->screen; }
  void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }
  // On: at the start of every frame the renderer's output is measured, and while it is the
  // screen's size the frame is drawn into it straight, the screen target let go; at any other
  // size the target is made again and the frame letterboxed into the output. Either change
  // draws the next frame in full.
  void DrawStraightIntoWindow(bool straight);
  bool DrawsIntoWindow() const { return context_->screen == nullptr; }
  // The screen's pixels as ARGB8888, top row first; empty when they cannot be read (drawn
  // straight into a GPU window and presented since, the back buffer holds no frame).
  std::vector<std::uint32_t> ReadScreenPixels();
  // Shows the finished frame in the renderer's window: presents it when it was drawn there,
  // or copies the screen target in, scaled to fit and letterboxed.
  void PresentLetterboxed();
  // Writes the screen target as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Writes the finished frame as a window of width x height would show it: scaled to fit with
  // its shape kept, smoothly, black bars beside it.
  bool SaveWindowScreenshot(const std::string& path, int width, int height, std::string* error);

  // Bytes of pixels the renderer holds besides the screen and the game's own pictures: file
  // pictures read and not given back, stretched copies, rendered texts.
  struct HeldPixels {
    std::size_t filePictures = 0;
    std::size_t stretched = 0;
    std::size_t texts = 0;
  };
  HeldPixels Held() const;

 private:
  explicit SdlRenderer(std::shared_ptr<SdlContext> context);

  // The screen's scale mode for a copy into `box`: the nearest texel when it is the screen's
  // size, smooth otherwise.
  void ScaleScreenFor(const RectI& box);
  // Lets the screen target go, or makes it again, for the output's size (DrawStraightIntoWindow).
  void MatchTargetToOutput();
  SDL_Texture* MakeScreenTarget();
  // A render-target texture of the given size, or null (logged) when SDL cannot make one.
  SDL_Texture* MakeTargetTexture(int width, int height);
  int MaxTextureSide() const;
  std::shared_ptr<SdlTexture> Wrap(SDL_Texture* texture, PixelFormat format, FilterMode filter);
  // Takes up one picture prepared meanwhile, if any.
  void TakeUpPrepared();
  // Takes up the picture's preparation, waiting for it if it is under way.
  void AwaitPrepared(const SdlTexture& picture);
  void TakeUp(PreparedPicture done);
  // Draws the commands recorded and not drawn yet, leaving out what later ones cover.
  void DrawPending();
  void FindOccluders(std::size_t first);
  // Reads the files that the commands from `first` on will need, but for pictures made ahead.
  void ReadFilesFirst(std::size_t first);
  bool NeedsNoFile(const DrawCommand& command) const;
  bool DrawnBox(const DrawCommand& command, PixelBox* box) const;
  // May read a small picture back, to learn that it fills its box with one opaque colour.
  bool CoveredBox(const DrawCommand& command, PixelBox* box);
  void ClearScreen();
  // The finished frame letterboxed into a window of width x height; empty when unreadable.
  std::vector<std::uint32_t> ReadWindowPixels(int width, int height);
  bool SavePixels(const std::string& path, std::vector<std::uint32_t> pixels, int width, int height,
                  std::string* error);
  void Replay(const DrawCommand& command);
  bool CopyUncovered(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& target);
  // The parts of `target` (whole pixels) on the screen that no later opaque draw covers, into
  // `parts`: their count, or -1 when the whole of `box`, its part on the screen, is drawn.
  int UncoveredParts(const SDL_FRect& target, PixelBox* box, Occluders::Parts& parts) const;
  void DrawQuad(const SdlTexture& picture, const Quad& quad, const Affine& transform,
                SDL_Color tint);
  bool DrawRightAngled(const SdlTexture& picture, const Quad& quad, const Affine& transform,
                       SDL_Color tint);
  // A plain copy of the texels `source` over `target`, neither turned nor mirrored.
  void DrawUpright(const SdlTexture& picture, const SDL_Rect& source, const SDL_FRect& target,
                   SDL_Color tint);
  // The texels `source` reduced by area to width x height, kept; null when SDL cannot.
  SDL_Texture* Reduced(const SdlTexture& picture, const SDL_Rect& source, int width, int height);
  // The colour a stretch of the texels `source` to width x height is filled with instead, when
  // they are of one; `mayRead` as for SdlTexture::OneColourIn.
  bool FillColour(const SdlTexture& picture, const SDL_Rect& source, int width, int height,
                  bool mayRead, std::uint32_t* colour) const;
  // FillColour, learning the picture's colours first if need be.
  bool FillsOneColour(const SdlTexture& picture, const SDL_Rect& source, int width, int height,
                      std::uint32_t* colour);
  // `colour` (ARGB8888) tinted, blended over `target` (whole pixels) as its picture would be.
  void FillOneColour(std::uint32_t colour, const SDL_FRect& target, SDL_Color tint);
  void DrawGeometry(SDL_Texture* texture, const Vec2 (&corners)[4], const Quad& quad,
                    SDL_Color tint);
  TexturePtr RenderText(const SdlFont& font, std::string_view text, float wrapWidth, int alignment);

  std::shared_ptr<SdlContext> context_;
  std::function<void()> presenter_;
  ScaledPictures scaled_;
  WrapSplitter wrap_;
  // Where scaled_ keeps nothing (a GPU stretches as it draws): the pictures drawn far smaller
  // than their texels, reduced by area.
  ScaledPictures reduced_;
  TextCache textCache_;
  std::unordered_map<TextKey, Vec2, TextKeyHash> measured_;
  // The keys a lookup is built in, kept so that a text already cached costs no allocation.
  TextKey drawKey_;
  TextKey measureKey_;
  std::uint64_t nextFontId_ = 1;
  DrawList list_;
  Occluders occluders_;
  // Place in the frame (1 for its first command, 0 for the clear) of the draw being replayed.
  std::size_t replayPlace_ = 0;
  bool replaying_ = false;
  bool inFrame_ = false;
  // Something of this frame is in the screen target already.
  bool screenStarted_ = false;
  bool presented_ = false;
  bool straightAllowed_ = false;
  // A software window's surface keeps the frame presented; a GPU's back buffer does not.
  bool outputKeepsFrame_ = false;
  // The output's size when last measured, so that a target refused is not asked for again
  // every frame.
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  bool skipUnchanged_ = true;
  bool leaveOutCovered_ = true;
  bool fillOneColour_ = true;
  long framesSkipped_ = 0;
  std::unique_ptr<PicturePreparer> preparer_ = std::make_unique<PicturePreparer>();
  // What is asked for is not asked for again until its stretch is kept (and may be let go
  // later), nor ever when it found no room: a steady frame that asks for it again allocates
  // nothing and sets no work going.
  struct PreparedKey {
    std::uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the texels
    int width = 0;
    int height = 0;
    friend bool operator==(const PreparedKey&, const PreparedKey&) = default;
  };
  struct PreparedKeyHash {
    std::size_t operator()(const PreparedKey& key) const {
      std::uint64_t h = key.version;
      for (int v : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        h = h * 1000003u + static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
      }
      return std::hash<std::uint64_t>{}(h);
    }
  };
  std::unordered_set<PreparedKey, PreparedKeyHash> asked_;
};

}  // namespace platform::sdl
