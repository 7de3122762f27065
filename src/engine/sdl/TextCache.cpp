/*
 * Turns labels into textures and keeps them in a map under the string TextKey gives, so a label
 * that has not changed is just looked up. Get tries a kept block, then surfaces from the prefetch,
 * then rendering on the spot, and MakeBlock uploads the result. Open has to come before labels can
 * be rendered, and SetRenderer before Get returns anything. Trim ages blocks out and must count
 * frames as Get does. The prefetch workers share fonts_, so they are joined before fonts are
 * closed.
 */
#include "engine/sdl/TextCache.hpp"

#include <filesystem>

#include "engine/Log.hpp"

namespace engine::sdl {
namespace {

// Labels not drawn for this many frames give their textures back.
constexpr long kUnusedFrames = 180;

std::string FirstExisting(std::initializer_list<std::string> files) {
  std::error_code ec;
  for (const auto& f : files) {
    // The error_code overload answers false for a path that cannot be examined instead of
    // throwing, so the search goes on. Empty entries are skipped because Open passes `regular` as
    // the last choice for bold, and it may be empty.
    if (!f.empty() && std::filesystem::is_regular_file(f, ec)) return f;
  }
  return "";
}

}  // namespace

TextCache::~TextCache() {
  Clear();
  prefetch_.Finish();
}

bool TextCache::Open(const std::string& assetsRoot) {
  const std::string fonts = assetsRoot + "/fonts/";
  std::string regular = FirstExisting({fonts + "KidWordsReading-Regular.ttf",
                                       "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  std::string bold = FirstExisting({fonts + "KidWordsReading-Bold.ttf", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", regular});
  // Workers of an earlier batch may still hold fonts that SetFiles is about to close.
  prefetch_.Finish();
  fonts_.SetFiles(regular, bold);
  if (regular.empty()) Log::Write("no font found: labels are not drawn");
  return !regular.empty();
}

TTF_Font* TextCache::Font(bool bold, int pixels) {
  // The lease ends as this function returns, so the caller gets the font without its lock; joining
  // the workers first leaves none of them using it.
  prefetch_.Wait();
  return fonts_.Use(bold, pixels).font;
}

void TextCache::Prefetch(std::vector<TextJob> labels, int pixelsW, int pixelsH) {
  // For this size only: what an earlier call listed (another size) goes.
  prefetch_.Finish();
  prefetchW_ = pixelsW;
  prefetchH_ = pixelsH;
  prefetch_.Start(std::move(labels), fonts_);
}

void TextCache::KeepPrefetchFor(int pixelsW, int pixelsH) {
  if (pixelsW != prefetchW_ || pixelsH != prefetchH_) prefetch_.Finish();
}

bool TextCache::Known(const TextComponent& text, float pixelScale, float widthPx, float heightPx) const {
  const std::string key = TextKey(text, pixelScale, widthPx, heightPx);
  return blocks_.count(key) > 0 || prefetch_.Listed(key);
}

void TextCache::PrefetchNew(std::vector<TextJob> labels) {
  // One label renders as fast on this thread.
  if (labels.size() >= 2) prefetch_.Start(std::move(labels), fonts_);
}

const TextBlock* TextCache::Get(const TextComponent& text, float pixelScale, float widthPx, float heightPx,
                                long frame) {
  if (text.text.empty() || !renderer_ || widthPx < 1) return nullptr;
  lastFrame_ = frame;
  std::string key = TextKey(text, pixelScale, widthPx, heightPx);
  auto it = blocks_.find(key);
  if (it != blocks_.end()) {
    it->second.lastUsedFrame = frame;
    return &it->second;
  }

  RenderedText rendered;
  if (!prefetch_.Take(key, rendered)) {
    // Rendered here, beside any workers: the fonts are shared.
    if (!RenderText(fonts_, text, pixelScale, widthPx, heightPx, rendered)) return nullptr;
  }
  // Map nodes do not move, so the pointer stays valid until Trim or Clear removes the block.
  auto [pos, inserted] = blocks_.emplace(std::move(key), MakeBlock(rendered, frame));
  return &pos->second;
}

bool TextCache::RenderNextLabel() {
  std::string finished;
  if (!prefetch_.RenderNext(fonts_, &finished)) return false;
  // Without a renderer the finished surfaces stay in the prefetch, where Get can take them later.
  if (!finished.empty() && renderer_ && !blocks_.count(finished)) {
    RenderedText rendered;
    // One with nothing to draw (no font) is not kept: Get tries it again, as any label.
    if (prefetch_.Take(finished, rendered)) blocks_.emplace(finished, MakeBlock(rendered, lastFrame_));
  }
  return true;
}

TextBlock TextCache::MakeBlock(RenderedText& rendered, long frame) {
  TextBlock block;
  block.lastUsedFrame = frame;
  block.width = rendered.width;
  block.height = rendered.height;
  for (const auto& piece : rendered.pieces) {
    SDL_Surface* s = piece.surface;
    if (SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s)) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      block.pieces.push_back({tex, piece.x, piece.y, static_cast<float>(s->w), static_cast<float>(s->h)});
    }
  }
  rendered.Free();
  return block;
}

void TextCache::Trim(long frame) {
  // Labels rendered ahead for this frame and not drawn in it were not needed.
  prefetch_.Finish();
  fonts_.Prune();
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    // A block last drawn in frame 100 survives Trim(280), exactly 180 frames on, and goes at
    // Trim(281).
    if (frame - it->second.lastUsedFrame > kUnusedFrames) {
      for (auto& p : it->second.pieces) SDL_DestroyTexture(p.texture);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [key, block] : blocks_) {
    for (auto& p : block.pieces) SDL_DestroyTexture(p.texture);
  }
  blocks_.clear();
}

}  // namespace engine::sdl
