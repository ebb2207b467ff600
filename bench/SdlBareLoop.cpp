/*
 * Builds a draw list from fills, pictures and texts, then replays it with plain SDL render calls.
 * The Add methods do the costly work of rasterising and uploading textures; Draw walks the items
 * in the order they were added, so later ones land on top. Every texture belongs to the app's
 * renderer, so that renderer has to outlive the loop or at least its last Release.
 */
#include "bench/SdlBareLoop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/content/AssetLibrary.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/world/Font.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

struct SdlBareLoop::Impl {
  struct Item {
    SDL_Texture* texture = nullptr;  // nullptr: a fill
    SDL_FRect dst{};
    double angle = 0;
    Color32 color;
  };
  SDL_Renderer* renderer = nullptr;
  std::vector<Item> items;
  std::vector<SDL_Texture*> owned;
  // Keyed by picture id and pixel size, so one picture at two sizes takes two textures. The
  // pointers are borrowed from owned.
  std::map<std::tuple<std::uint64_t, int, int>, SDL_Texture*> vectors;  // shared, as the engine shares them

  // Takes over the surface and frees it whether or not the upload succeeds. Returns nullptr on
  // failure; otherwise owned holds the texture until Release.
  SDL_Texture* Keep(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    owned.push_back(t);
    return t;
  }
  void Release() {
    // Only owned destroys textures: vectors and items hold the same pointers, some of them several
    // times, and are merely cleared.
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    owned.clear();
    vectors.clear();
    items.clear();
  }
};

SdlBareLoop::SdlBareLoop(SdlApp& app) : impl_(std::make_unique<Impl>()) { impl_->renderer = app.window().renderer(); }

SdlBareLoop::~SdlBareLoop() { impl_->Release(); }

void SdlBareLoop::AddFill(const Rect& dst, Color32 color) {
  impl_->items.push_back({nullptr, SDL_FRect{dst.x, dst.y, dst.w, dst.h}, 0, color});
}

void SdlBareLoop::AddVector(const VectorPicture& picture, const Rect& dst, float angleDeg, Color32 tint) {
  // Rounded up to whole pixels, so 40.2 by 30 is rasterised at 41 by 30 and then drawn at the
  // exact fractional size.
  int w = static_cast<int>(std::ceil(dst.w)), h = static_cast<int>(std::ceil(dst.h));
  if (w <= 0 || h <= 0) return;
  // A reference into the map, so the new texture is stored for the next caller. A failed raster
  // leaves nullptr there, and the next call with this key tries again.
  SDL_Texture*& t = impl_->vectors[{picture.id(), w, h}];
  if (!t) {
    SDL_RWops* rw = SDL_RWFromConstMem(picture.bytes().data(), static_cast<int>(picture.bytes().size()));
    t = impl_->Keep(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
    if (rw) SDL_RWclose(rw);
  }
  // SDL turns clockwise for positive angles, hence the minus sign for an angle counted the other
  // way.
  if (t) impl_->items.push_back({t, SDL_FRect{dst.x, dst.y, dst.w, dst.h}, -angleDeg, tint});
}

void SdlBareLoop::AddText(const std::string& utf8, const TextStyle& style, const Rect& box) {
  std::string path = style.font ? style.font->path() : AssetLibrary::Resolve("font", "andika").value_or("");
  TTF_Font* font = TTF_OpenFont(path.c_str(), std::max(1, style.pixelSize));
  if (!font) return;
  // The alignment is read as a row-by-row grid of three columns: value 5 gives column 2 (right)
  // and, further down, row 1 (middle).
  int halign = static_cast<int>(style.align) % 3;
  static const int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kWrapAlign[halign]);
  // The wrap width is in unscaled text pixels: a box 300 wide at scale 0.5 wraps at 600. The small
  // addition keeps a quotient just under a whole number from losing a pixel, and 0 makes SDL_ttf
  // break at newlines only.
  Uint32 wrap = style.wrap ? static_cast<Uint32>(std::max(1, static_cast<int>(box.w / style.scale + 1e-3f))) : 0;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
  TTF_CloseFont(font);
  // The size must be read before Keep, which frees the surface.
  int w = s ? s->w : 0, h = s ? s->h : 0;
  SDL_Texture* t = impl_->Keep(s);
  if (!t) return;
  // Shares of the spare space put before the text: 0, 0.5 or 1 on each axis. Text larger than its
  // box has negative spare space and overhangs it.
  float fx = halign * 0.5f, fy = (static_cast<int>(style.align) / 3) * 0.5f;
  float sw = w * style.scale, sh = h * style.scale;
  SDL_FRect dst{box.x + (box.w - sw) * fx, box.y + (box.h - sh) * fy, sw, sh};
  // Unscaled text is snapped to whole pixels so that its glyphs are not blurred by sampling
  // between them.
  if (style.scale == 1.0f) dst = SDL_FRect{std::round(dst.x), std::round(dst.y), sw, sh};
  impl_->items.push_back({t, dst, 0, style.color});
}

void SdlBareLoop::Draw() {
  SDL_Renderer* r = impl_->renderer;
  for (const Impl::Item& item : impl_->items) {
    const Color32& c = item.color;
    if (!item.texture) {
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(r, &item.dst);
      continue;
    }
    // Tint and alpha stay on the texture, and items can share one, so both are set again before
    // each copy.
    SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(item.texture, c.a);
    if (item.angle == 0)
      SDL_RenderCopyF(r, item.texture, nullptr, &item.dst);
    else
      SDL_RenderCopyExF(r, item.texture, nullptr, &item.dst, item.angle, nullptr, SDL_FLIP_NONE);
  }
}

int SdlBareLoop::items() const { return static_cast<int>(impl_->items.size()); }

void SdlBareLoop::Clear() { impl_->Release(); }

}  // namespace tunas
