#pragma once
// A label laid out and rendered with SDL_ttf to surfaces, on any thread:
// rich-text runs wrapped at word boundaries in the
// label's width, each line aligned. A label that would not fit its rect is
// set a little smaller (down to half its size) rather than clipped. Textures
// are made of the surfaces elsewhere, on the main thread (TextCache.hpp).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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

/// Fonts opened once per weight and size, shared by the threads that render
/// labels. An SDL_ttf font must not be used by two threads at once, and
/// fonts are opened one at a time (FreeType's faces share one library): a
/// thread holds a font through a lease while it measures and renders.
/// Each file is read once; every size reads its tables and glyphs from that
/// copy, not through the file system (in the browser each file read is a
/// call out of the program).
class FontSet {
 public:
  /// A font held for the calling thread until the lease ends.
  struct Lease {
    TTF_Font* font = nullptr;  // nullptr: no font of that file
    std::unique_lock<std::mutex> hold;
  };

  FontSet() = default;
  ~FontSet() { CloseAll(); }
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// Sets the font files and closes what was open (no other thread may be using the set).
  void SetFiles(const std::string& regular, const std::string& bold);
  /// The font of a size in pixels, opened on first use, held until the lease
  /// ends. A thread holds one lease at a time (two could deadlock).
  Lease Use(bool bold, int pixels);
  /// Opens the font of a size unless it is open (or cannot be): true when
  /// it opened it now.
  bool Open(bool bold, int pixels);
  /// Sets an open size up for hinting unless that was done: FreeType runs
  /// the font's own programs for a size with its first glyph, `letter`
  /// here. True when it did it now.
  bool Prime(bool bold, int pixels, const std::string& letter);
  /// The number of fonts open.
  size_t Size();
  /// Closes every font once many are open (resizing the window asks for new
  /// sizes all the time); no other thread may be using the set.
  void Prune();

 private:
  struct Entry {
    TTF_Font* font = nullptr;
    bool primed = false;  // under inUse
    std::mutex inUse;
  };
  void CloseAll();
  // The map's entry of a size, its font opened if it is new (under mutex_).
  Entry& Find(bool bold, int pixels, bool& opened);
  std::string regularFile_, boldFile_;
  // The files' bytes, read on first use; an empty copy could not be read.
  std::vector<uint8_t> regularBytes_, boldBytes_;
  bool regularRead_ = false, boldRead_ = false;
  std::mutex mutex_;  // the map, and opening fonts
  std::map<std::pair<bool, int>, Entry> fonts_;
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
/// rect of widthPx x heightPx with `fonts`, on any thread. False when there
/// is nothing to draw or no font.
bool RenderText(FontSet& fonts, const TextComponent& text, float pixelScale, float widthPx, float heightPx,
                RenderedText& out);

/// RenderText a piece at a time: each size tried against the rect is one
/// step (two more when the size is new: the font opened, then set up),
/// each line rendered another. A new size costs the font's setup
/// program and the hinting of every letter at that size, so a long label
/// that must be set smaller is tens of ms on a phone; in pieces, a thread
/// that also runs a page (the browser's) gets it back between them. The
/// pixels are RenderText's. No font is held between steps.
class TextSteps {
 public:
  TextSteps(const TextComponent& text, float pixelScale, float widthPx, float heightPx);
  ~TextSteps() { out_.Free(); }
  TextSteps(const TextSteps&) = delete;
  TextSteps& operator=(const TextSteps&) = delete;

  /// Does the next piece; false once the label is done.
  bool Step(FontSet& fonts);
  /// Runs what is left, then hands the label over as RenderText would.
  bool Finish(FontSet& fonts, RenderedText& out);

 private:
  enum class Phase { Fit, Render, Done };
  bool Fit(FontSet& fonts);
  bool RenderLine(FontSet& fonts);

  TextComponent text_;
  std::string firstLetter_;  // of the text without its markup
  float widthPx_, heightPx_;
  int wanted_, maxWidth_;
  Phase phase_ = Phase::Fit;
  bool ok_ = false;
  float share_ = 1.0f;
  int pixels_ = 0;
  int lineSkip_ = 0;
  std::vector<LaidOutLine> lines_;
  size_t nextLine_ = 0;
  RenderedText out_;
};

}  // namespace engine::sdl
