#pragma once
// A label laid out and rendered with SDL_ttf to surfaces, on any thread that
// owns the fonts it uses: rich-text runs wrapped at word boundaries in the
// label's width, each line aligned. A label that would not fit its rect is
// set a little smaller (down to half its size) rather than clipped. Textures
// are made of the surfaces elsewhere, on the main thread (TextCache.hpp).

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Widget.hpp"

namespace engine::sdl {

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

/// Fonts opened once per weight and size. An SDL_ttf font must not be used by
/// two threads at once, nor opened or closed while another thread uses any:
/// a thread rendering text has a set of its own.
class FontSet {
 public:
  FontSet() = default;
  ~FontSet() { CloseAll(); }
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  void SetFiles(const std::string& regular, const std::string& bold);
  const std::string& RegularFile() const { return regularFile_; }
  const std::string& BoldFile() const { return boldFile_; }
  /// The font of a size in pixels, opened on first use; nullptr without fonts.
  TTF_Font* Get(bool bold, int pixels);
  /// Takes over the fonts of `other` (whose thread is done with them) that
  /// this set lacks; `other` is left empty.
  void Adopt(FontSet& other);

 private:
  void CloseAll();
  std::string regularFile_, boldFile_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

/// A label laid out and rendered: its lines' coloured pieces as surfaces.
struct RenderedText {
  struct Piece {
    SDL_Surface* surface = nullptr;
    float x = 0, y = 0;  // pixels, relative to the block's top-left
  };
  std::vector<Piece> pieces;
  float width = 0, height = 0;  // pixels
  void Free();
};

/// What a label's layout depends on: labels with equal keys look alike.
std::string TextKey(const TextComponent& text, float pixelScale, float widthPx, float heightPx);

/// Lays out and renders a label at `pixelScale` pixels per layout unit in a
/// rect of widthPx x heightPx with `fonts`. False when there is nothing to
/// draw or no font.
bool RenderText(FontSet& fonts, const TextComponent& text, float pixelScale, float widthPx, float heightPx,
                RenderedText& out);

}  // namespace engine::sdl
