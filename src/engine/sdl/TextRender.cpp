/*
 * Lays a label out and renders it to surfaces, with fonts that several threads can share.
 * TextSteps drives the work: Fit wraps the text at smaller and smaller sizes until it fits or the
 * limit is reached, then RenderLine draws one line a step, and Finish runs what is left and hands
 * the surfaces over. RenderText is the same sequence in one call. FontSet guards its map and the
 * opening of fonts with one mutex and each font with another, so threads using different sizes can
 * render side by side.
 */
#include "engine/sdl/TextRender.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/RichText.hpp"
#include "engine/sdl/FileBytes.hpp"

namespace engine::sdl {
namespace {

// Fonts kept open; resizing the window asks for new sizes all the time.
constexpr size_t kMaxFonts = 48;
// A label set smaller to fit its rect never goes below this share of its size.
constexpr float kSmallestFit = 0.5f;

bool SameColor(const Color& a, const Color& b) { return a == b; }

SDL_Color ToSdl(const Color& c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5, then 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

int WantedPixels(const TextComponent& text, float pixelScale) {
  return std::max(1, static_cast<int>(std::lround(text.fontSize * pixelScale)));
}

}  // namespace

// Splits each run into tokens of spaces or non-spaces and places them one after another. With 10
// pixels a letter and maxWidth 60, "one two" reaches 40 after the space; "two" would make 70, so
// it starts a second line, and the first is trimmed back to 30.
bool WrapRichText(const std::string& markup, const Color& baseColor, int maxWidth,
                  const std::function<int(const std::string&)>& measure, std::vector<LaidOutLine>& lines) {
  lines.assign(1, {});
  bool allFit = true;
  int lineWidth = 0;      // the current line, trailing spaces included
  bool afterSpace = true;  // a line may only break where a space was
  auto append = [&](const std::string& piece, const Color& color) {
    auto& spans = lines.back().spans;
    if (!spans.empty() && SameColor(spans.back().color, color)) {
      spans.back().text += piece;
    } else {
      spans.push_back({piece, color});
    }
  };
  auto trimTrailingSpaces = [](LaidOutLine& line) {
    while (!line.spans.empty()) {
      auto& t = line.spans.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) break;
      line.spans.pop_back();
    }
  };
  for (const TextRun& run : ParseRichText(markup)) {
    if (run.lineBreak) {
      trimTrailingSpaces(lines.back());
      lines.emplace_back();
      lineWidth = 0;
      afterSpace = true;
      continue;
    }
    Color color = run.color.value_or(baseColor);
    const std::string& t = run.text;
    for (size_t i = 0; i < t.size();) {
      bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && (t[j] == ' ') == space) ++j;
      std::string token = t.substr(i, j - i);
      i = j;
      if (space) {
        // Spaces at the start of a wrapped line are dropped; an author's
        // leading spaces on the first line are kept.
        if (lineWidth > 0 || lines.size() == 1) {
          append(token, color);
          lineWidth += measure(token);
        }
        afterSpace = true;
        continue;
      }
      int w = measure(token);
      if (w > maxWidth) allFit = false;
      // A colour change inside a word makes two tokens with no space between, and afterSpace keeps
      // them on one line. The lineWidth test stops an overlong word at the start of a line from
      // leaving an empty line above it.
      if (afterSpace && lineWidth > 0 && lineWidth + w > maxWidth) {
        trimTrailingSpaces(lines.back());
        lines.emplace_back();
        lineWidth = 0;
      }
      append(token, color);
      lineWidth += w;
      afterSpace = false;
    }
  }
  // Widths are measured again because trailing spaces are gone and merged spans may measure
  // differently as a whole. RenderLine advances by the same span measurements, so alignment
  // matches what is drawn.
  for (auto& line : lines) {
    trimTrailingSpaces(line);
    line.width = 0;
    for (const auto& span : line.spans) line.width += measure(span.text);
  }
  return allFit;
}

void FontSet::SetFiles(const std::string& regular, const std::string& bold) {
  // CloseAll takes mutex_ itself, so it has to run before the lock below. Open fonts read from the
  // byte buffers, so they must be closed before those are cleared.
  CloseAll();
  std::lock_guard lock(mutex_);
  regularFile_ = regular;
  boldFile_ = bold;
  regularBytes_.clear();
  boldBytes_.clear();
  regularRead_ = boldRead_ = false;
}

// The caller holds mutex_. Sizes outside 4 to 512 share the entry of the nearest limit. A font
// that fails to open keeps its entry with a null font, so it is not tried again until CloseAll;
// `opened` reports a new entry even then.
FontSet::Entry& FontSet::Find(bool bold, int pixels, bool& opened) {
  pixels = std::clamp(pixels, 4, 512);
  auto [it, added] = fonts_.try_emplace(std::make_pair(bold, pixels));
  opened = added;
  Entry& entry = it->second;
  if (!added) return entry;
  const std::string& file = bold ? boldFile_ : regularFile_;
  if (file.empty()) return entry;
  std::vector<uint8_t>& bytes = bold ? boldBytes_ : regularBytes_;
  bool& read = bold ? boldRead_ : regularRead_;
  if (!read) {
    read = true;
    if (!ReadFileBytes(file, bytes)) {
      bytes.clear();
      Log::Write("cannot read font " + file + ": " + SDL_GetError());
    }
  }
  if (bytes.empty()) return entry;
  // The copy outlives every font made of it (CloseAll comes first).
  SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_ttf close src, with the font or on failure.
  entry.font = src ? TTF_OpenFontRW(src, 1, pixels) : nullptr;
  if (!entry.font) Log::Write("cannot open font " + file + ": " + TTF_GetError());
  return entry;
}

FontSet::Lease FontSet::Use(bool bold, int pixels) {
  Entry* entry = nullptr;
  {
    std::lock_guard lock(mutex_);
    bool opened = false;
    entry = &Find(bold, pixels, opened);
  }
  // The wait for the font happens after mutex_ is released, so a thread busy rendering with one
  // size does not block others from finding theirs. The entry stays put, as map nodes do not move.
  return {entry->font, std::unique_lock(entry->inUse)};
}

bool FontSet::Open(bool bold, int pixels) {
  std::lock_guard lock(mutex_);
  bool opened = false;
  Find(bold, pixels, opened);
  return opened;
}

bool FontSet::Prime(bool bold, int pixels, const std::string& letter) {
  if (letter.empty()) return false;
  Entry* entry = nullptr;
  {
    std::lock_guard lock(mutex_);
    bool opened = false;
    entry = &Find(bold, pixels, opened);
  }
  std::lock_guard hold(entry->inUse);
  if (!entry->font || entry->primed) return false;
  entry->primed = true;
  int w = 0, h = 0;
  // The size is thrown away; measuring is done for the glyph loading it causes.
  TTF_SizeUTF8(entry->font, letter.c_str(), &w, &h);
  return true;
}

size_t FontSet::Size() {
  std::lock_guard lock(mutex_);
  return fonts_.size();
}

void FontSet::Prune() {
  // Rendered labels keep no font: closing them all is safe.
  if (Size() > kMaxFonts) CloseAll();
}

void FontSet::CloseAll() {
  std::lock_guard lock(mutex_);
  for (auto& [key, entry] : fonts_) {
    if (entry.font) TTF_CloseFont(entry.font);
  }
  fonts_.clear();
}

void RenderedText::Free() {
  for (auto& p : pieces) SDL_FreeSurface(p.surface);
  pieces.clear();
}

std::string TextKey(const TextComponent& text, float pixelScale, float widthPx, float heightPx) {
  const int maxWidth = std::max(1, static_cast<int>(widthPx));
  std::string key = text.text;
  // Font size and scale count as their product in pixels: size 20 at scale 1.5 and size 30 at
  // scale 1 give the same key if the rest is equal. Width and height are cut to whole pixels.
  key += '\x1f' + std::to_string(WantedPixels(text, pixelScale)) + ',' + std::to_string(maxWidth) + ',' +
         std::to_string(static_cast<int>(heightPx)) + ',' + (text.bold ? 'b' : 'r') + ',' +
         std::to_string(static_cast<int>(text.align)) + ',' + text.color.ToHex();
  return key;
}

bool RenderText(FontSet& fonts, const TextComponent& text, float pixelScale, float widthPx, float heightPx,
                RenderedText& out) {
  TextSteps steps(text, pixelScale, widthPx, heightPx);
  return steps.Finish(fonts, out);
}

TextSteps::TextSteps(const TextComponent& text, float pixelScale, float widthPx, float heightPx)
    : text_(text),
      widthPx_(widthPx),
      heightPx_(heightPx),
      wanted_(WantedPixels(text, pixelScale)),
      maxWidth_(std::max(1, static_cast<int>(widthPx))) {
  if (text.text.empty() || widthPx < 1) phase_ = Phase::Done;
  for (const TextRun& run : ParseRichText(text.text)) {
    const size_t at = run.text.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    // One UTF-8 character: its lead byte and what follows it.
    size_t end = at + 1;
    while (end < run.text.size() && (static_cast<unsigned char>(run.text[end]) & 0xC0) == 0x80) ++end;
    firstLetter_ = run.text.substr(at, end - at);
    break;
  }
}

bool TextSteps::Step(FontSet& fonts) {
  switch (phase_) {
    case Phase::Fit:
      if (!Fit(fonts)) phase_ = Phase::Done;
      break;
    case Phase::Render:
      if (!RenderLine(fonts)) phase_ = Phase::Done;
      break;
    case Phase::Done: break;
  }
  return phase_ != Phase::Done;
}

bool TextSteps::Finish(FontSet& fonts, RenderedText& out) {
  while (Step(fonts)) {
  }
  // Surfaces `out` already holds would leak when it is overwritten.
  out.Free();
  out = std::move(out_);
  out_ = {};
  return ok_;
}

// One size can take three calls: Open, Prime, then the measuring, each finding the same pixels_
// because share_ has not changed. A wanted size of 40 goes 40, 37, 34 and so on to 21 at the ninth
// try, where another 8 % would fall below half.
bool TextSteps::Fit(FontSet& fonts) {
  // Each try is a size of its own: shrinking by 8 % a try, down to half.
  pixels_ = std::max(4, static_cast<int>(std::lround(static_cast<float>(wanted_) * share_)));
  // A size opened now is a step: reading the font's tables is a few ms in the browser.
  if (fonts.Open(text_.bold, pixels_)) return true;
  if (fonts.Prime(text_.bold, pixels_, firstLetter_)) return true;
  FontSet::Lease lease = fonts.Use(text_.bold, pixels_);
  TTF_Font* font = lease.font;
  if (!font) return false;
  auto measure = [font](const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  const bool widthFits = WrapRichText(text_.text, text_.color, maxWidth_, measure, lines_);
  lineSkip_ = TTF_FontLineSkip(font);
  // Lines may overrun the rect by a tenth and a pixel: a height of 40 accepts 45, so two lines of
  // 22 fit and two of 23 do not.
  const bool heightFits =
      static_cast<float>(lineSkip_) * static_cast<float>(lines_.size()) <= heightPx_ * 1.1f + 1;
  // At the smallest size the layout is accepted even if it does not fit, so the label is still
  // drawn.
  if ((widthFits && heightFits) || share_ * 0.92f < kSmallestFit || pixels_ <= 4) {
    ok_ = true;
    out_.width = widthPx_;
    out_.height = static_cast<float>(lineSkip_) * static_cast<float>(lines_.size());
    phase_ = Phase::Render;
  } else {
    share_ *= 0.92f;
  }
  return true;
}

bool TextSteps::RenderLine(FontSet& fonts) {
  if (nextLine_ >= lines_.size()) return false;
  FontSet::Lease lease = fonts.Use(text_.bold, pixels_);
  TTF_Font* font = lease.font;
  if (!font) {
    ok_ = false;
    out_.Free();
    return false;
  }
  const size_t i = nextLine_++;
  const auto& line = lines_[i];
  float x = 0;
  // In a rect 200 wide, a line of 120 starts at 40 when centred and at 80 when right-aligned.
  if (text_.align == TextAlign::Center) x = (widthPx_ - static_cast<float>(line.width)) / 2;
  if (text_.align == TextAlign::Right) x = widthPx_ - static_cast<float>(line.width);
  const float y = static_cast<float>(i) * static_cast<float>(lineSkip_);
  for (const auto& span : line.spans) {
    int advance = 0, h = 0;
    TTF_SizeUTF8(font, span.text.c_str(), &advance, &h);
    // A span of spaces gets no surface but still moves x on for the next one.
    if (span.text.find_first_not_of(' ') != std::string::npos) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, span.text.c_str(), ToSdl(span.color))) {
        out_.pieces.push_back({s, x, y});
      }
    }
    x += static_cast<float>(advance);
  }
  return nextLine_ < lines_.size();
}

}  // namespace engine::sdl
