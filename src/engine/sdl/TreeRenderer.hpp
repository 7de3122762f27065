#pragma once
// Draws the active scene's widget tree, then the kept objects (the ad overlays)
// and the share confirmation, into the letterboxed canvas. While drawing it
// records where every button, scroll view and scroll bar ended up, so input is
// hit-tested against exactly what is on the screen.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Widget.hpp"
#include "engine/sdl/CanvasTransform.hpp"
#include "engine/sdl/HitRegion.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/TextCache.hpp"

namespace engine::sdl {

/// What the renderer needs to know of the pointer and the toast.
struct Overlay {
  const Widget* pressed = nullptr;  // drawn darker while held
  std::string toast;                // "" for none
  float toastAlpha = 0;
};

/// The name (PictureDecoder.hpp) a picture drawn in the canvas rect
/// `canvasRect` is decoded under: a drawing's says the whole pixels `toPixels`
/// puts that rect on, which it is rasterised to fit; a bitmap's is its file.
std::string DrawnPictureName(const std::string& file, const Rect& canvasRect, const Affine& toPixels);

class TreeRenderer {
 public:
  /// `prefetch`, when given, holds pictures decoded ahead (it outlives this).
  TreeRenderer(SDL_Renderer* renderer, TextCache& text, PicturePrefetch* prefetch = nullptr);
  ~TreeRenderer();
  TreeRenderer(const TreeRenderer&) = delete;
  TreeRenderer& operator=(const TreeRenderer&) = delete;

  /// Clears and draws one frame (does not present).
  void Draw(const Overlay& overlay);
  /// Before the first frame: makes the next texture the first frame will
  /// draw from (the pictures decoded ahead, uploaded one a call), so that
  /// frame only draws; false once there is none left to make, and after the
  /// first frame.
  bool PrepareNextTexture();
  /// Records the input targets as Draw would, without drawing: a frame that
  /// is not shown must still not leave regions of widgets that are gone.
  void CollectRegions();
  /// Input targets of the last drawn frame, in draw order (topmost last).
  const std::vector<HitRegion>& Regions() const { return regions_; }
  /// The canvas in the renderer's output pixels (high-DPI aware).
  const Letterbox& Box() const { return box_; }
  long FrameNumber() const { return frame_; }
  /// Whether a picture file has a texture now (loaded and not yet given back):
  /// the whole picture's, one scaled, or a drawing's raster of any size; or
  /// given a name with a drawing's box, that raster's.
  bool HasTexture(const std::string& file) const;
  /// Bytes of pixels held in picture textures.
  size_t TextureBytes() const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastDrawnFrame = 0;
  };
  struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
  };
  const Texture* Load(const std::string& file);
  /// The picture scaled down to exactly `w` x `h` pixels (of its part `part`,
  /// or all of it), made once with the scaler the software renderer itself
  /// uses, so drawing it 1:1 gives the very pixels drawing the whole picture
  /// scaled would. nullptr when the picture cannot be scaled so.
  const Texture* LoadScaled(const std::string& file, int w, int h, const SDL_Rect* part);
  /// The picture's size in pixels; {0, 0} when it cannot be read.
  SDL_Point PictureSize(const std::string& file);
  /// The decoded picture, from the prefetch, a picture just measured, or the file.
  SDL_Surface* Decode(const std::string& file);
  /// The name `file` is drawn under in `r` this frame: DrawnPictureName,
  /// but while the window is being resized a drawing keeps a raster it
  /// already has, rather than being rasterised again for every size.
  std::string DrawnName(const std::string& file, const Rect& r) const;
  Texture Make(const std::string& key, SDL_Surface* s);
  /// The output's size, the canvas and the letterbox, for the frame to come.
  void Measure();
  void Visit(Widget& w, const Affine& parentWorld, const Rect& clip, float parentAlpha, int look);
  /// Lists what this frame will draw for the first time, and starts making
  /// it on workers: pictures and labels.
  void PrefetchNew();
  /// Starts decoding, side by side, the pictures this frame will need that
  /// have no texture yet (a new question's four cards).
  void PrefetchNewPictures();
  void DrawImage(const Widget& w, const ImageComponent& image, const Affine& world, const Rect& r, Tint t);
  void DrawText(const TextComponent& text, const Affine& world, const Rect& r, Tint t);
  void DrawScrollbar(const Widget& w, const Affine& world, const Rect& r, float alpha);
  void DrawToast(const std::string& text, float alpha);
  /// A textured (or, without texture, solid) quad: canvas rect `dst` under
  /// `world`, texture coordinates `uv` (u0, v0, u1, v1).
  void Quad(SDL_Texture* texture, const Rect& dst, const float uv[4], const Affine& world, SDL_Color color);
  void NineSlice(const Texture& tex, float slice, const Rect& dst, const Affine& world, SDL_Color color);
  void SetClip(const Rect& canvasClip);
  /// Whether a widget's rect under `world` lies wholly outside `clip` (it
  /// would draw no pixel): rows scrolled out of a list load nothing.
  bool Culled(const Rect& r, const Affine& world, const Rect& clip) const;
  /// Gives back the textures of pictures not drawn for a while.
  void TrimTextures();

  SDL_Renderer* renderer_;
  TextCache& text_;
  PicturePrefetch* prefetch_;
  Letterbox box_;
  /// The canvas height of the last frame: the reference, or more on a taller screen.
  float canvasWidth_ = kReferenceWidth;
  float canvasHeight_ = kReferenceHeight;
  Affine toPixels_;
  std::map<std::string, Texture> textures_;
  std::map<std::string, SDL_Point> sizes_;             // every picture measured so far
  std::map<std::string, SDL_Surface*> measured_;       // decoded to measure, not yet made a texture
  int lastPixelW_ = 0, lastPixelH_ = 0;
  bool sizeSteady_ = true;  // the output has the size of the frame before
  bool collecting_ = false;  // a walk that only lists the pictures to be drawn
  std::vector<std::string> newPictures_;
  std::vector<TextJob> newLabels_;
  std::vector<HitRegion> regions_;
  const Widget* pressed_ = nullptr;
  long frame_ = 0;
  bool drawing_ = true;
  bool preparing_ = false;  // a walk of PrepareNextTexture's: textures made, nothing drawn
  int made_ = 0;            // textures made since PrepareNextTexture began
};

}  // namespace engine::sdl
