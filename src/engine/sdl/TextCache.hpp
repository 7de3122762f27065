#pragma once
// Labels drawn with SDL_ttf (laid out as TextRender.hpp says), the block
// centred vertically in its rect. Rendered lines are kept as textures until
// they go unused. Labels may be rendered ahead on workers (TextPrefetch.hpp);
// their textures are made here, on the main thread.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Widget.hpp"
#include "engine/sdl/TextPrefetch.hpp"
#include "engine/sdl/TextRender.hpp"

namespace engine::sdl {

/// One coloured piece of a line, rendered in its own colour.
struct TextPiece {
  SDL_Texture* texture = nullptr;
  float x = 0, y = 0, w = 0, h = 0;  // pixels, relative to the block's top-left
};

/// A label laid out for one pixel width and height.
struct TextBlock {
  std::vector<TextPiece> pieces;
  float width = 0, height = 0;  // pixels
  long lastUsedFrame = 0;
};

class TextCache {
 public:
  /// `threads` false: labels prefetched are rendered by RenderNextLabel
  /// (as in the browser, where no thread starts).
  explicit TextCache(bool threads = true) : prefetch_(threads) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Opens the fonts: the bundled subset of Andika if present, else the
  /// system's Andika or another system font.
  /// False when no font at all can be found (labels are then not drawn).
  bool Open(const std::string& assetsRoot);
  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  /// The block for a label at `pixelScale` pixels per layout unit in a rect
  /// of widthPx x heightPx; nullptr when there is nothing to draw. A label
  /// prefetched for the same rect comes from the worker.
  const TextBlock* Get(const TextComponent& text, float pixelScale, float widthPx, float heightPx, long frame);
  /// Starts rendering `labels`, laid out for an output of pixelsW x pixelsH,
  /// on workers, to be taken when they are drawn (the first scene's, while
  /// the window and the renderer are made).
  void Prefetch(std::vector<TextJob> labels, int pixelsW, int pixelsH);
  /// Whether a label has a block or is being rendered ahead (Get's arguments).
  bool Known(const TextComponent& text, float pixelScale, float widthPx, float heightPx) const;
  /// Starts rendering, side by side on workers, the labels of the frame
  /// about to be drawn that are not Known (a new screen's); one alone is
  /// left to Get.
  void PrefetchNew(std::vector<TextJob> labels);
  /// The renderer's output size: what was prefetched for another (a high-DPI
  /// screen, a window the system made another size) is dropped, and those
  /// labels are rendered when drawn, as any other.
  void KeepPrefetchFor(int pixelsW, int pixelsH);
  /// Without threads: renders a piece of the prefetched labels here; false
  /// when none is left. A label done gets its textures now, with a renderer:
  /// the first frame then only draws it.
  bool RenderNextLabel();
  /// Drops blocks not used for a while (labels that changed or went away),
  /// and what was rendered ahead and not drawn in the frame.
  void Trim(long frame);
  void Clear();

  /// The font of a size in pixels (cached); nullptr without fonts.
  TTF_Font* Font(bool bold, int pixels);

 private:
  SDL_Renderer* renderer_ = nullptr;
  FontSet fonts_;
  TextPrefetch prefetch_;
  // Its textures made of a rendered label, marked as used in `frame`.
  TextBlock MakeBlock(RenderedText& rendered, long frame);
  int prefetchW_ = 0, prefetchH_ = 0;  // the output size the prefetched labels were laid out for
  long lastFrame_ = 0;                 // the frame Get last drew for
  std::map<std::string, TextBlock> blocks_;
};

}  // namespace engine::sdl
