#pragma once
// Labels drawn with SDL_ttf: rich-text runs wrapped at word boundaries in the
// label's width, each line aligned, the block centred vertically. A label that
// would not fit its rect is set a little smaller (down to half its size) rather
// than clipped. Rendered lines are kept as textures until they go unused.

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Widget.hpp"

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

/// A line of the laid-out text before rendering: pieces of text with a colour.
struct LaidOutLine {
  struct Span {
    std::string text;
    Color color;
  };
  std::vector<Span> spans;
  int width = 0;  // pixels
};

/// Breaks rich text into lines no wider than maxWidth (a word longer than a
/// line gets a line of its own); `measure` gives a piece's width in pixels.
/// Returns false when some word is wider than maxWidth.
bool WrapRichText(const std::string& markup, const Color& baseColor, int maxWidth,
                  const std::function<int(const std::string&)>& measure, std::vector<LaidOutLine>& lines);

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Opens the fonts: the bundled subset of Andika if present, else the
  /// system's Andika or another system font.
  /// False when no font at all can be found (labels are then not drawn).
  bool Open(const std::string& assetsRoot);
  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  /// The block for a label at `pixelScale` pixels per layout unit in a rect
  /// of widthPx x heightPx; nullptr when there is nothing to draw.
  const TextBlock* Get(const TextComponent& text, float pixelScale, float widthPx, float heightPx, long frame);
  /// Drops blocks not used for a while (labels that changed or went away).
  void Trim(long frame);
  void Clear();

  /// The font of a size in pixels (cached); nullptr without fonts.
  TTF_Font* Font(bool bold, int pixels);

 private:
  std::string regularFile_, boldFile_;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::string, TextBlock> blocks_;
};

}  // namespace engine::sdl
