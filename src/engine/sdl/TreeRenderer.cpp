#include "engine/sdl/TreeRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"

namespace engine::sdl {
namespace {

enum Look { kNormal = 0, kPressed = 1, kDisabled = 2 };

// A picture drawn over (nearly) the whole canvas above some buttons is a modal
// layer (an interstitial, a dimmed dialog): taps do not reach what lies under it.
constexpr float kModalCoverage = 0.9f;

constexpr float kFull[4] = {0, 0, 1, 1};

// Pictures not drawn for this many frames give their textures back, as labels
// do: a screen visited again at once (home, stats, home) finds them still
// there. Of the textures the current frame does not draw, only this many
// bytes are kept even for that long - the least recently drawn go first -
// so the pictures of the last screen are mostly gone before those of the
// next are made, and the peak is about one screen's pictures. A megabyte
// keeps a screen's cards and buttons; a whole word picture a card's punch
// drew (a megabyte itself) goes once the punch is over.
constexpr long kUnusedFrames = 180;
constexpr size_t kUndrawnBytes = 1u << 20;
// Icons and thumbnails (a 64 x 64 texture, an avatar drawn 42 pixels wide)
// are kept for however long they go undrawn, up to this many bytes between
// them: each costs next to nothing, but making it again means decoding its
// whole picture (a word picture's 1 MB for a thumbnail's 2 KB), or
// rasterising a drawing again, every time the child comes back to the screen.
constexpr size_t kSmallBytes = 16u << 10;
constexpr size_t kUndrawnSmallBytes = 512u << 10;

// A frame's new pictures (a screen's, a question's cards) decode side by side
// on the workers, but only this many ahead of the drawing, which scales each
// to its size on the screen and frees it: a screen of ten word pictures
// holds two whole ones (a megabyte each) at a time, not ten. Two keep the
// drawing fed: a word picture decodes in about 2 ms, and is scaled in under 1.
constexpr size_t kPicturesAhead = 2;

size_t Bytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The software renderer draws each pair of triangles that forms an upright
// rectangle as its own copy, rounding that rectangle's edges on their own:
// neighbouring slices of a rounded button then miss a pixel column between
// them (thin white seams). Upright geometry is put on whole pixels, so shared
// edges round alike and meet; turned geometry stays exact.
SDL_FPoint OnPixels(Vec2 p, bool upright) {
  if (!upright) return {p.x, p.y};
  return {std::round(p.x), std::round(p.y)};
}
bool Upright(const Affine& m) { return m.b == 0 && m.c == 0; }

}  // namespace

std::string DrawnPictureName(const std::string& file, const Rect& r, const Affine& toPixels) {
  if (!IsDrawing(file)) return file;
  // The pixels an upright quad on `r` covers (OnPixels), so that a drawing
  // fitted into its rect is drawn one raster pixel a screen pixel.
  const SDL_FPoint p0 = OnPixels(toPixels.Apply({r.x, r.y}), true);
  const SDL_FPoint p1 = OnPixels(toPixels.Apply({r.x + r.w, r.y + r.h}), true);
  return DrawnAt(file, static_cast<int>(p1.x - p0.x), static_cast<int>(p1.y - p0.y));
}

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, TextCache& text, PicturePrefetch* prefetch)
    : renderer_(renderer), text_(text), prefetch_(prefetch) {
  text_.SetRenderer(renderer);
}

TreeRenderer::~TreeRenderer() {
  for (auto& [file, t] : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  for (auto& [file, surface] : measured_) SDL_FreeSurface(surface);
  // The canvas is shared by every widget: give the next user the reference one.
  SceneManager::SetScreenSize(0, 0);
}

SDL_Surface* TreeRenderer::Decode(const std::string& file) {
  auto m = measured_.find(file);
  if (m != measured_.end()) {
    SDL_Surface* s = m->second;
    measured_.erase(m);
    return s;
  }
  SDL_Surface* s = prefetch_ ? prefetch_->Take(file) : nullptr;
  if (!s) s = DecodePicture(file);
  if (s) sizes_[file] = {s->w, s->h};
  return s;
}

std::string TreeRenderer::DrawnName(const std::string& file, const Rect& r) const {
  std::string name = DrawnPictureName(file, r, toPixels_);
  if (sizeSteady_ || name == file || textures_.count(name)) return name;
  const std::string drawing = file + '#';
  for (auto it = textures_.lower_bound(drawing); it != textures_.end() && it->first.compare(0, drawing.size(), drawing) == 0;
       ++it) {
    if (it->second.texture && it->first.find('@', drawing.size()) == std::string::npos) return it->first;
  }
  return name;
}

SDL_Point TreeRenderer::PictureSize(const std::string& file) {
  auto known = sizes_.find(file);
  if (known != sizes_.end()) return known->second;
  auto it = textures_.find(file);
  if (it != textures_.end()) return {it->second.w, it->second.h};
  // Decoded now and kept for the texture this frame makes of it.
  SDL_Surface* s = Decode(file);
  if (!s) return {0, 0};
  measured_[file] = s;
  return {s->w, s->h};
}

TreeRenderer::Texture TreeRenderer::Make(const std::string& key, SDL_Surface* s) {
  Texture t;
  t.lastDrawnFrame = frame_;
  if (s) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  // Remembered either way: a broken file is reported once, not every frame.
  if (!t.texture) Log::Write("cannot load picture " + key + ": " + SDL_GetError());
  textures_[key] = t;
  ++made_;
  return t;
}

const TreeRenderer::Texture* TreeRenderer::Load(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) {
    it->second.lastDrawnFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  // Room first: the last screen's pictures go before this one's are made.
  TrimTextures();
  Make(file, Decode(file));
  const Texture& slot = textures_[file];
  return slot.texture ? &slot : nullptr;
}

const TreeRenderer::Texture* TreeRenderer::LoadScaled(const std::string& file, int w, int h, const SDL_Rect* part) {
  std::string key = file + '@' + std::to_string(w) + 'x' + std::to_string(h);
  if (part) {
    key += '/' + std::to_string(part->x) + ',' + std::to_string(part->y) + ',' + std::to_string(part->w) + ',' +
           std::to_string(part->h);
  }
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastDrawnFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  SDL_Surface* s = Decode(file);
  // The scaler takes 32-bit pictures in one format; others are drawn whole.
  if (!s || s->format->BytesPerPixel != 4) {
    if (s) measured_[file] = s;
    return nullptr;
  }
  TrimTextures();
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (scaled && SDL_SoftStretchLinear(s, part, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(s);
  if (!scaled) return nullptr;
  Make(key, scaled);
  const Texture& slot = textures_[key];
  return slot.texture ? &slot : nullptr;
}

void TreeRenderer::Measure() {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  // The canvas follows the screen's shape (ScreenShape.hpp); a turn to
  // landscape re-lays a scene that has a landscape layout.
  SceneManager::SetScreenSize(static_cast<float>(pw), static_cast<float>(ph));
  // While the window is being resized every frame has a new size: pictures
  // are then drawn from their whole textures, and scaled again once it rests.
  sizeSteady_ = frame_ <= 1 || (pw == lastPixelW_ && ph == lastPixelH_);
  lastPixelW_ = pw;
  lastPixelH_ = ph;
  const CanvasShape shape = SceneManager::Canvas();
  canvasWidth_ = shape.width;
  canvasHeight_ = shape.height;
  box_ = Letterbox::Fit(canvasWidth_, canvasHeight_, static_cast<float>(pw), static_cast<float>(ph));
  toPixels_ = box_.ToPixels();
}

bool TreeRenderer::PrepareNextTexture() {
  if (frame_ > 0) return false;
  Measure();
  // The walk of a frame that only makes textures, and stops at the first
  // it makes.
  made_ = 0;
  preparing_ = true;
  drawing_ = false;
  const Rect whole{0, 0, canvasWidth_, canvasHeight_};
  if (Scene* scene = SceneManager::ActiveScene()) Visit(scene->Root(), Affine{}, whole, 1, kNormal);
  Visit(SceneManager::Kept().Root(), Affine{}, whole, 1, kNormal);
  preparing_ = false;
  drawing_ = true;
  regions_.clear();
  return made_ > 0;
}

void TreeRenderer::Draw(const Overlay& overlay) {
  ++frame_;
  Measure();
  pressed_ = overlay.pressed;
  regions_.clear();

  // The bars around the canvas take the scene's colour, a shade darker, so a
  // wide window looks framed rather than broken.
  Color bg = SceneManager::ActiveScene() ? SceneManager::ActiveScene()->background : Color{0.98f, 0.96f, 0.9f, 1};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r * 0.85f), Byte(bg.g * 0.85f), Byte(bg.b * 0.85f), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_FRect canvas{box_.offsetX, box_.offsetY, canvasWidth_ * box_.scale, canvasHeight_ * box_.scale};
  SDL_RenderFillRectF(renderer_, &canvas);
  // Solid rects (geometry without a texture) blend by the draw mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const Rect whole{0, 0, canvasWidth_, canvasHeight_};
  PrefetchNew();
  SetClip(whole);
  if (Scene* scene = SceneManager::ActiveScene()) Visit(scene->Root(), Affine{}, whole, 1, kNormal);
  Visit(SceneManager::Kept().Root(), Affine{}, whole, 1, kNormal);
  SetClip(whole);
  if (!overlay.toast.empty() && overlay.toastAlpha > 0) DrawToast(overlay.toast, overlay.toastAlpha);
  text_.Trim(frame_);
  TrimTextures();
  for (auto& [file, surface] : measured_) SDL_FreeSurface(surface);
  measured_.clear();
}

bool TreeRenderer::HasTexture(const std::string& file) const {
  // The whole picture's texture, one scaled ("file@WxH..."), or a drawing's
  // raster for a box ("file#WxH", perhaps scaled as well).
  for (auto it = textures_.lower_bound(file); it != textures_.end() && it->first.compare(0, file.size(), file) == 0;
       ++it) {
    if (it->second.texture &&
        (it->first.size() == file.size() || it->first[file.size()] == '@' || it->first[file.size()] == '#')) {
      return true;
    }
  }
  return false;
}

size_t TreeRenderer::TextureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, t] : textures_) bytes += t.texture ? Bytes(t.w, t.h) : 0;
  return bytes;
}

void TreeRenderer::PrefetchNew() {
  // The tree is walked as for drawing (what is culled is not collected).
  newPictures_.clear();
  newLabels_.clear();
  collecting_ = true;
  CollectRegions();
  collecting_ = false;
  regions_.clear();
  PrefetchNewPictures();
  // Labels shown for the first time (a new screen's, a new question's)
  // render on workers while this thread draws what comes before them.
  text_.PrefetchNew(std::move(newLabels_));
}

void TreeRenderer::PrefetchNewPictures() {
  if (!prefetch_) return;
  // The pictures with no texture yet are decoded on the workers; known files
  // (drawn, failed, or decoding already) are left alone.
  std::vector<std::string> files;
  for (const std::string& file : newPictures_) {
    if (!HasTexture(file) && !textures_.count(file) && !measured_.count(file) && !prefetch_->Pending(file)) {
      files.push_back(file);
    }
  }
  // One picture decodes as fast on this thread.
  if (files.size() >= 2) prefetch_->Start(files, kPicturesAhead);
}

void TreeRenderer::TrimTextures() {
  // A file that failed to load stays remembered (no texture), so it is
  // reported once.
  std::vector<std::map<std::string, Texture>::iterator> undrawn;
  size_t undrawnBytes = 0, undrawnSmall = 0;
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.texture && it->second.lastDrawnFrame != frame_) {
      undrawn.push_back(it);
      const size_t bytes = Bytes(it->second.w, it->second.h);
      (bytes <= kSmallBytes ? undrawnSmall : undrawnBytes) += bytes;
    }
  }
  std::sort(undrawn.begin(), undrawn.end(),
            [](const auto& a, const auto& b) { return a->second.lastDrawnFrame < b->second.lastDrawnFrame; });
  for (auto it : undrawn) {
    const size_t bytes = Bytes(it->second.w, it->second.h);
    if (bytes <= kSmallBytes) {
      if (undrawnSmall <= kUndrawnSmallBytes) continue;
      undrawnSmall -= bytes;
    } else {
      if (undrawnBytes <= kUndrawnBytes && frame_ - it->second.lastDrawnFrame <= kUnusedFrames) continue;
      undrawnBytes -= bytes;
    }
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
}

bool TreeRenderer::Culled(const Rect& r, const Affine& world, const Rect& clip) const {
  // The clip is widened to whole pixels when it is set, and upright quads are
  // put on whole pixels: a margin of two pixels keeps every edge that could
  // still touch the clip.
  const float margin = 2 / std::max(box_.scale, 1e-3f);
  const Rect b = Bounds(MapRect(world, r));
  return b.x > clip.x + clip.w + margin || b.y > clip.y + clip.h + margin || b.x + b.w < clip.x - margin ||
         b.y + b.h < clip.y - margin;
}

void TreeRenderer::CollectRegions() {
  regions_.clear();
  drawing_ = false;
  const Rect whole{0, 0, canvasWidth_, canvasHeight_};
  if (Scene* scene = SceneManager::ActiveScene()) Visit(scene->Root(), Affine{}, whole, 1, kNormal);
  Visit(SceneManager::Kept().Root(), Affine{}, whole, 1, kNormal);
  drawing_ = true;
}

void TreeRenderer::SetClip(const Rect& c) {
  if (!drawing_) return;
  Affine m = toPixels_;
  Vec2 p0 = m.Apply({c.x, c.y}), p1 = m.Apply({c.x + c.w, c.y + c.h});
  SDL_Rect r{static_cast<int>(std::floor(p0.x)), static_cast<int>(std::floor(p0.y)),
             static_cast<int>(std::ceil(p1.x) - std::floor(p0.x)), static_cast<int>(std::ceil(p1.y) - std::floor(p0.y))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void TreeRenderer::Visit(Widget& w, const Affine& parentWorld, const Rect& clip, float parentAlpha, int look) {
  if (!w.ActiveSelf() || w.destroyed || (preparing_ && made_ > 0)) return;
  const Affine world = parentWorld * LocalTransform(w);
  const float alpha = parentAlpha * (w.group ? std::clamp(w.group->alpha, 0.0f, 1.0f) : 1.0f);
  const Rect r = w.CanvasRect();
  if (w.button) {
    if (!w.button->interactable) {
      look = kDisabled;
    } else if (&w == pressed_ && look == kNormal) {
      look = kPressed;
    }
  }
  auto inverse = world.Inverse();
  auto addRegion = [&](HitRegion::Kind kind) {
    if (inverse) regions_.push_back({kind, &w, *inverse, r, clip});
  };
  if (w.button) addRegion(HitRegion::Kind::Button);
  if (w.scrollbar) addRegion(HitRegion::Kind::Scrollbar);
  if (w.scroll) addRegion(HitRegion::Kind::Scroll);

  if (w.image && !w.button && !w.scrollbar) {
    Rect covered = Intersect(Bounds(MapRect(world, r)), {0, 0, canvasWidth_, canvasHeight_});
    bool drawsSomething = w.image->picturePath.empty() || w.image->picture;
    if (drawsSomething && alpha * w.image->tint.a > 0.3f &&
        covered.w * covered.h >= kModalCoverage * canvasWidth_ * canvasHeight_) {
      addRegion(HitRegion::Kind::Blocker);
    }
  }

  if (collecting_ && alpha > 0.002f && w.image && w.image->picture && w.image->slice <= 0 && !w.scrollbar &&
      !Culled(r, world, clip)) {
    newPictures_.push_back(DrawnName(w.image->picture->file, r));
  }
  if (collecting_ && alpha > 0.002f && w.text && !Culled(r, world, clip) &&
      !text_.Known(*w.text, box_.scale, r.w * box_.scale, r.h * box_.scale)) {
    newLabels_.push_back({*w.text, box_.scale, r.w * box_.scale, r.h * box_.scale});
  }
  // Only what it draws itself is culled: its children may reach outside its rect.
  if (alpha > 0.002f && (drawing_ || preparing_) && !Culled(r, world, clip)) {
    Tint t{1, 1, 1, alpha};
    if (look == kPressed) t = {0.78f, 0.78f, 0.78f, alpha};
    if (look == kDisabled) t = {0.72f, 0.72f, 0.72f, alpha * 0.6f};
    // A scroll bar's colour is its thumb's, not a track to fill.
    if (w.image && !w.scrollbar) DrawImage(w, *w.image, world, r, t);
    if (w.text && drawing_) DrawText(*w.text, world, r, t);
    if (w.scrollbar && drawing_) DrawScrollbar(w, world, r, t.a);
  }

  if (w.scroll) {
    Rect inner = Intersect(clip, Bounds(MapRect(world, r)));
    SetClip(inner);
    for (auto& c : w.Children()) Visit(*c, world, inner, alpha, look);
    SetClip(clip);
  } else {
    for (auto& c : w.Children()) Visit(*c, world, clip, alpha, look);
  }
}

void TreeRenderer::Quad(SDL_Texture* texture, const Rect& dst, const float uv[4], const Affine& world,
                        SDL_Color color) {
  if (preparing_) return;
  Affine m = toPixels_ * world;
  engine::sdl::Quad q = MapRect(m, dst);
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  SDL_Vertex v[4];
  const bool upright = Upright(m);
  for (int i = 0; i < 4; ++i) v[i] = {OnPixels(q.p[i], upright), color, {us[i], vs[i]}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void TreeRenderer::NineSlice(const Texture& tex, float slice, const Rect& d, const Affine& world, SDL_Color color) {
  if (preparing_) return;
  // Borders: `slice` source pixels, drawn `slice` layout units wide, both
  // limited to half of their picture or rect so small buttons stay round.
  float sx = std::min(slice, tex.w / 2.0f), sy = std::min(slice, tex.h / 2.0f);
  float bx = std::min(slice, d.w / 2), by = std::min(slice, d.h / 2);
  const float xs[4] = {d.x, d.x + bx, d.x + d.w - bx, d.x + d.w};
  const float ys[4] = {d.y, d.y + by, d.y + d.h - by, d.y + d.h};
  const float us[4] = {0, sx / tex.w, 1 - sx / tex.w, 1};
  const float vs[4] = {0, sy / tex.h, 1 - sy / tex.h, 1};
  Affine m = toPixels_ * world;
  const bool upright = Upright(m);
  SDL_Vertex v[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      v[j * 4 + i] = {OnPixels(m.Apply({xs[i], ys[j]}), upright), color, {us[i], vs[j]}};
    }
  }
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i, b = a + 1, c = a + 5, e = a + 4;
      for (int k : {a, b, c, a, c, e}) idx[n++] = k;
    }
  }
  SDL_RenderGeometry(renderer_, tex.texture, v, 16, idx, n);
}

void TreeRenderer::DrawImage(const Widget&, const ImageComponent& image, const Affine& world, const Rect& r, Tint t) {
  SDL_Color color{Byte(image.tint.r * t.r), Byte(image.tint.g * t.g), Byte(image.tint.b * t.b),
                  Byte(image.tint.a * t.a)};
  if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
  if (image.picturePath.empty()) {
    Quad(nullptr, r, kFull, world, color);
    return;
  }
  if (!image.picture) return;  // the file is missing: nothing is drawn
  if (image.slice > 0) {
    if (const Texture* tex = Load(image.picture->file)) NineSlice(*tex, image.slice, r, world, color);
    return;
  }
  // A drawing is rasterised for its rect on the screen.
  const std::string file = DrawnName(image.picture->file, r);
  const SDL_Point size = PictureSize(file);
  const float tw = static_cast<float>(size.x), th = static_cast<float>(size.y);
  if (size.x <= 0 || size.y <= 0) {
    Load(file);  // reports the broken file, once
    return;
  }
  Rect dst = r;
  float uv[4] = {0, 0, 1, 1};
  if (image.crop) {
    // Scaled to cover the rect, centred; the parts that stick out are cut
    // off by drawing only the middle of the picture.
    float s = std::max(r.w / tw, r.h / th);
    float u = std::min(1.0f, r.w / (tw * s)), v = std::min(1.0f, r.h / (th * s));
    uv[0] = (1 - u) / 2;
    uv[1] = (1 - v) / 2;
    uv[2] = (1 + u) / 2;
    uv[3] = (1 + v) / 2;
  } else if (image.preserveAspect) {
    float s = std::min(r.w / tw, r.h / th);
    dst.w = tw * s;
    dst.h = th * s;
    dst.x = r.x + (r.w - dst.w) / 2;
    dst.y = r.y + (r.h - dst.h) / 2;
  }
  // A picture drawn upright and unscaled by its widgets (no tween, no turn)
  // is drawn from a texture of exactly its size on the screen: a word
  // picture of 512 x 512 in a stats row of 24 pixels takes 2 KB, not 1 MB.
  if (sizeSteady_ && world.a == 1 && world.d == 1 && world.b == 0 && world.c == 0) {
    const Affine m = toPixels_ * world;
    const SDL_FPoint p0 = OnPixels(m.Apply({dst.x, dst.y}), true);
    const SDL_FPoint p1 = OnPixels(m.Apply({dst.x + dst.w, dst.y + dst.h}), true);
    const int w = static_cast<int>(p1.x - p0.x), h = static_cast<int>(p1.y - p0.y);
    // The part of the picture the software renderer takes for these texture
    // coordinates: whole pixels, cut towards zero.
    SDL_Rect part{static_cast<int>(uv[0] * tw), static_cast<int>(uv[1] * th), 0, 0};
    part.w = static_cast<int>(uv[2] * tw) - part.x;
    part.h = static_cast<int>(uv[3] * th) - part.y;
    const bool whole = part.x == 0 && part.y == 0 && part.w == size.x && part.h == size.y;
    // Only worth it well below the picture's own size; near it, the whole
    // texture serves every size alike.
    if (w > 0 && h > 0 && 2 * static_cast<long>(w) * h <= static_cast<long>(part.w) * part.h) {
      if (const Texture* scaled = LoadScaled(file, w, h, whole ? nullptr : &part)) {
        Quad(scaled->texture, dst, kFull, world, color);
        return;
      }
    }
  }
  if (const Texture* tex = Load(file)) Quad(tex->texture, dst, uv, world, color);
}

void TreeRenderer::DrawText(const TextComponent& text, const Affine& world, const Rect& r, Tint t) {
  const TextBlock* block = text_.Get(text, box_.scale, r.w * box_.scale, r.h * box_.scale, frame_);
  if (!block) return;
  SDL_Color color{Byte(t.r), Byte(t.g), Byte(t.b), Byte(text.color.a * t.a)};
  if (color.a == 0) return;
  // The block is laid out in pixels of the unscaled rect: back to canvas
  // units, centred vertically in the rect.
  const float inv = 1 / box_.scale;
  float top = r.y + (r.h - block->height * inv) / 2;
  for (const TextPiece& p : block->pieces) {
    Rect dst{r.x + p.x * inv, top + p.y * inv, p.w * inv, p.h * inv};
    Quad(p.texture, dst, kFull, world, color);
  }
}

void TreeRenderer::DrawScrollbar(const Widget& w, const Affine& world, const Rect& r, float alpha) {
  const Widget* view = w.scrollbar->view;
  if (!view || !view->scroll || !view->scroll->content) return;
  float max = view->scroll->MaxOffset(*view);
  if (max <= 0) return;  // everything fits: no bar
  float viewH = view->CanvasRect().h, contentH = view->scroll->content->CanvasRect().h;
  // A thin bar at the right of the widget's rect, the thumb as long as the
  // visible share of the list.
  float barW = std::min(r.w, 14.0f);
  Rect track{r.x + r.w - barW, r.y, barW, r.h};
  float thumbH = std::max(std::min(track.h, 80.0f), track.h * viewH / std::max(contentH, 1.0f));
  float thumbY = track.y + (1 - w.scrollbar->Value()) * (track.h - thumbH);
  Color c = w.image ? w.image->tint : Color{0.35f, 0.38f, 0.42f, 1};
  Quad(nullptr, track, kFull, world, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(0.25f * c.a * alpha)});
  Quad(nullptr, {track.x, thumbY, barW, thumbH}, kFull, world, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)});
}

void TreeRenderer::DrawToast(const std::string& message, float alpha) {
  TextComponent label;
  label.text = message;
  label.fontSize = 40;
  label.color = Color::White();
  label.align = TextAlign::Center;
  // Near the bottom, centred, on a canvas of any shape.
  const Rect box{(canvasWidth_ - 1000) / 2, canvasHeight_ - 360, 1000, 150};
  SDL_Color dark{40, 44, 52, Byte(0.92f * alpha)};
  auto rounded = Resources::LoadPicture("ui/rounded");
  const Texture* tex = rounded ? Load(rounded->file) : nullptr;
  if (tex) {
    NineSlice(*tex, 40, box, Affine{}, dark);
  } else {
    Quad(nullptr, box, kFull, Affine{}, dark);
  }
  DrawText(label, Affine{}, {box.x + 30, box.y + 15, box.w - 60, box.h - 30}, {1, 1, 1, alpha});
}

}  // namespace engine::sdl
