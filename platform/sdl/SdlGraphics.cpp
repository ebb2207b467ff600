#include "platform/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/content/AssetLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VectorBands.h"
#include "platform/world/Font.h"
#include "platform/world/Picture.h"
#include "platform/world/VectorPicture.h"

namespace tunas {
namespace {

constexpr int kMaxRaster = 4096;

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct SizedKey {
  std::uint64_t id;
  int w, h;
  bool operator==(const SizedKey&) const = default;
};
struct SizedKeyHash {
  std::size_t operator()(const SizedKey& k) const {
    return std::hash<std::uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(k.w) << 32 | static_cast<std::uint32_t>(k.h)));
  }
};

// Where the letters of a rendered block lie, from the font's own metrics at one size: each line's
// baseline is `ascent` below its top, lines are `lineSkip` apart (the font's line gap included),
// and the letters reach `inkAbove` over the baseline (the tallest of d, l, H) and `inkBelow` under
// it (the deepest of p, g, j, y). A line is placed by that band, not by the block, whose room for
// stacked accents above would push every line low.
struct LineBand {
  int ascent = 0, height = 0, lineSkip = 0, inkAbove = 0, inkBelow = 0;

  static LineBand Of(TTF_Font* font) {
    LineBand b;
    b.ascent = TTF_FontAscent(font);
    b.height = TTF_FontHeight(font);
    b.lineSkip = std::max(1, TTF_FontLineSkip(font));
    b.inkAbove = 0;
    b.inkBelow = 0;
    int minx, maxx, miny, maxy, advance;
    for (Uint32 c : {U'd', U'l', U'H'})
      if (TTF_GlyphIsProvided32(font, c) && TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
        b.inkAbove = std::max(b.inkAbove, maxy);
    for (Uint32 c : {U'p', U'g', U'j', U'y'})
      if (TTF_GlyphIsProvided32(font, c) && TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
        b.inkBelow = std::max(b.inkBelow, -miny);
    if (b.inkAbove <= 0) b.inkAbove = b.ascent;  // a font without Latin letters: its whole box
    if (b.inkBelow <= 0) b.inkBelow = -TTF_FontDescent(font);
    return b;
  }
  // The first line's ink top and the last line's ink bottom in a block `blockHeight` pixels high.
  float InkTop() const { return static_cast<float>(ascent - inkAbove); }
  float InkBottom(int blockHeight) const {
    int lines = std::max(1, (blockHeight - height + lineSkip / 2) / lineSkip + 1);
    return static_cast<float>((lines - 1) * lineSkip + ascent + inkBelow);
  }
};

struct Texture {
  TexturePtr texture;  // null: the picture could not be made (not retried every frame)
  int w = 0, h = 0;
};
// A picture's texture while its bands come in (in any order).
struct Assembly {
  Texture made;
  Uint32 format = 0;  // of the first band, which made the texture
  bool failed = false;
};
// A rasterised band (the surface's rows from `top`) of a picture of wholeW x wholeH pixels.
struct Band {
  SDL_Surface* surface = nullptr;  // null: it could not be made
  int top = 0, wholeW = 0, wholeH = 0;

  static Band Of(const VectorBands& plan, int band, SDL_Surface* s) {
    Band b{s, plan.Top(band)};
    if (s) std::tie(b.wholeW, b.wholeH) = plan.WholeSize(*s);
    return b;
  }
};
// A picture rasterised ahead while the renderer was still being made, for the first draw that
// has it to upload.
struct Held {
  const VectorPicture* picture;
  SizedKey key;
  std::vector<Band> bands;
};
struct UploadedPicture {
  TexturePtr texture;
  std::uint64_t version = 0;
  int w = 0, h = 0;  // the texture's
};
// A rendered text; the key is a hash, so the entry keeps what it was made from to confirm a hit.
// `asked` is the wrap width it was last found for (a one-line text serves any wider wrap), so a
// caller's slot confirms a hit without measuring or hashing the text.
// The texture holds only the block's rows from `top` that have ink (the font's block keeps room for
// stacked accents that a text seldom has: half of a big letter's rows are empty).
struct RenderedText {
  std::string text;
  std::uint64_t font = 0;
  int size = 0, wrap = 0, halign = 0, asked = -1;
  TexturePtr texture;
  int w = 0, h = 0;  // the block's
  int top = 0, rows = 0;
  const LineBand* band = nullptr;  // of its font and size, once asked for (bands are never dropped)
};

struct MeasuredText {
  std::string text;
  std::uint64_t font = 0;
  int size = 0, wrap = 0;
  Vector2 block;
};

// Raster sizes in steps: exact up to 64 px in fours, then about 6 % steps.
int Bucket(float n) {
  int v = std::clamp(static_cast<int>(std::ceil(n - 0.01f)), 1, kMaxRaster);
  if (v <= 64) return (v + 3) / 4 * 4;
  int step = 1;
  while ((step << 5) <= v) step <<= 1;
  return std::min(kMaxRaster, (v + step - 1) / step * step);
}

std::uint64_t Fnv(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull ^ (v >> 17); }

// Whole pixels; the small allowance keeps a box that is scaled back to its size by a float
// division on the same width.
int WrapWidth(float w) { return std::max(1, static_cast<int>(w + 1e-3f)); }

int HAlign(TextAlign a) { return static_cast<int>(a) % 3; }
float VFraction(TextAlign a) { return (static_cast<int>(a) / 3) * 0.5f; }

SDL_FRect ToSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

// A picture is kept at the size it is drawn (never larger than itself): a page drawn at half its
// size on a phone holds a quarter of the texture, and each texel is the mean of the pixels under
// it, sharper than a larger texture minified by the GPU. The picture's own pixels stay as they are.
int TexelsFor(float drawn, int pixels) { return std::clamp(static_cast<int>(std::ceil(drawn - 0.01f)), 1, pixels); }
// A texture serves a draw up to a pixel larger than itself; one that must grow grows a step more
// (the steps of vector pictures), so a picture growing in is not remade every frame.
bool Serves(int texels, float drawn, int pixels) { return texels >= pixels || static_cast<float>(texels + 1) >= drawn; }
int GrownTexels(float drawn, int pixels) { return std::min(pixels, Bucket(drawn)); }

// The texels of one axis: texel t covers the pixels [t * n / texels, (t + 1) * n / texels), each
// weighed by how much of it lies inside.
struct Footprints {
  std::vector<int> first, count;  // per texel
  std::vector<float> weight;      // per texel, `count` of them from first's place in `at`
  std::vector<int> at;
  Footprints(int pixels, int texels) : first(texels), count(texels), at(texels) {
    const double step = static_cast<double>(pixels) / texels;
    for (int t = 0; t < texels; ++t) {
      const double lo = t * step, hi = std::min<double>(pixels, (t + 1) * step);
      first[t] = static_cast<int>(lo);
      at[t] = static_cast<int>(weight.size());
      for (int i = first[t]; i < pixels && i < hi; ++i)
        weight.push_back(static_cast<float>((std::min<double>(i + 1, hi) - std::max<double>(i, lo)) / step));
      count[t] = static_cast<int>(weight.size()) - at[t];
    }
  }
};
// The texels of an axis whose pixels meet [from, to) (a texel more on each side, for rounding).
std::pair<int, int> TexelsCovering(int from, int to, int pixels, int texels) {
  const double k = static_cast<double>(texels) / pixels;
  return {std::max(0, static_cast<int>(std::floor(from * k)) - 1), std::min(texels, static_cast<int>(std::ceil(to * k)) + 1)};
}

// Sums of a texel's pixels, each colour weighed by its alpha and one more: paint beside see-through
// paper keeps its colour instead of taking the paper's (to within a 256th), and a wholly clear
// texel keeps the mean of its pixels' colours. `s`, the sum of those weights, is also alpha + 1.
struct Sums {
  float r = 0, g = 0, b = 0, s = 0;
  void Add(Color32 c, float w) {
    const float k = w * (c.a + 1.f);
    r += k * c.r;
    g += k * c.g;
    b += k * c.b;
    s += k;
  }
  void Add(const Sums& o, float w) {
    r += w * o.r;
    g += w * o.g;
    b += w * o.b;
    s += w * o.s;
  }
  Color32 Mean() const {
    auto u8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
    const float k = 1.f / std::max(s, 1e-6f);
    return {u8(r * k), u8(g * k), u8(b * k), u8(s - 1.f)};
  }
};

// Makes the texels [x0, x1) x [y0, y1) of `picture` kept at `w` x `h` and uploads them, a band of
// rows at a time, so that no copy of the page is held whole beside its texture.
void UploadTexels(SDL_Texture* texture, const Picture& picture, int w, int h, int x0, int y0, int x1, int y1) {
  const int pw = picture.width();
  const Color32* px = picture.pixels().data();
  constexpr int kBandRows = 32;
  if (w == pw && h == picture.height()) {
    SDL_Rect rows{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateTexture(texture, &rows, px + static_cast<std::size_t>(y0) * pw + x0, pw * 4);
    return;
  }
  const Footprints across(pw, w), down(picture.height(), h);
  const int from = across.first[x0], to = across.first[x1 - 1] + across.count[x1 - 1];
  std::vector<Sums> column(static_cast<std::size_t>(to - from));
  std::vector<Color32> band(static_cast<std::size_t>(x1 - x0) * kBandRows);
  for (int by = y0; by < y1; by += kBandRows) {
    const int rows = std::min(kBandRows, y1 - by);
    for (int y = by; y < by + rows; ++y) {
      std::fill(column.begin(), column.end(), Sums{});
      for (int k = 0; k < down.count[y]; ++k) {
        const float wy = down.weight[down.at[y] + k];
        const Color32* row = px + static_cast<std::size_t>(down.first[y] + k) * pw;
        for (int x = from; x < to; ++x) column[x - from].Add(row[x], wy);
      }
      Color32* out = band.data() + static_cast<std::size_t>(y - by) * (x1 - x0);
      for (int t = x0; t < x1; ++t) {
        Sums texel;
        for (int k = 0; k < across.count[t]; ++k) texel.Add(column[across.first[t] + k - from], across.weight[across.at[t] + k]);
        out[t - x0] = texel.Mean();
      }
    }
    SDL_Rect rect{x0, by, x1 - x0, rows};
    SDL_UpdateTexture(texture, &rect, band.data(), (x1 - x0) * 4);
  }
}

// The rows of a rendered text that have ink, with a see-through row kept on each side so that a
// scaled draw blends its edges as it would the whole block's. {0, 0} when nothing is inked.
std::pair<int, int> InkedRows(const SDL_Surface* s) {
  const Uint32 alpha = s->format->Amask;
  if (s->format->BytesPerPixel != 4 || !alpha) return {0, s->h};
  auto inked = [&](int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
    return std::any_of(row, row + s->w, [&](Uint32 p) { return (p & alpha) != 0; });
  };
  int top = 0, bottom = s->h;
  while (top < bottom && !inked(top)) ++top;
  while (bottom > top && !inked(bottom - 1)) --bottom;
  if (top == bottom) return {0, 0};
  top = std::max(0, top - 1);
  bottom = std::min(s->h, bottom + 1);
  return {top, bottom - top};
}

void Tint(SDL_Texture* t, Color32 c) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
}

}  // namespace

struct SdlGraphics::Impl {
  explicit Impl(const SdlWindow& w) : window(w) {}
  ~Impl() { DropHeld(); }
  const SdlWindow& window;
  SDL_Renderer* renderer = nullptr;  // once the window's renderer has been waited for (or DrawAside's)
  TexturePtr unbinder;  // see LetDroppedTexturesGo
  LruCache<SizedKey, Texture, SizedKeyHash> vectors{1024, 0};
  LruCache<std::uint64_t, UploadedPicture> pictures{256, 0};
  LruCache<std::uint64_t, RenderedText> texts{1024, 0};
  LruCache<SizedKey, FontPtr, SizedKeyHash> fonts{32, 32};
  std::unordered_map<SizedKey, LineBand, SizedKeyHash> bands;  // a few numbers per font and size
  LruCache<std::uint64_t, MeasuredText> measures{1024, 1024};
  std::unordered_set<std::uint64_t> rasterised;  // vector pictures with textures (some may be gone since)
  std::vector<Held> held;
  bool aside = false;  // drawing with DrawAside's software renderer
  std::string defaultFontPath;
  std::set<std::string> reported;  // failures already logged
  std::thread::id thread = std::this_thread::get_id();
  // The last scene change the draws have seen, and whether the first frame after it still has to
  // end (then what it did not use is dropped).
  std::uint64_t scene = 0;
  bool trimAtFrameEnd = false;
  // The period of each cache in which the last frame was drawn.
  struct Periods {
    std::uint64_t vectors = 0, pictures = 0, texts = 0;
  } lastFrame;

  // Called by every draw: the first draw of a new scene starts a new period of use. What the old
  // scene's last frame did not draw (sizes a picture passed through while it grew, a panel long
  // closed) goes before the new scene rasterises anything; what it did draw waits for the end of
  // the new scene's first frame, which keeps what it draws again.
  void NoteScene() {
    std::uint64_t now = Engine::HasCurrent() ? Engine::Current().sceneActivations() : 0;
    if (now == scene) return;
    scene = now;
    vectors.DropUnusedSince(lastFrame.vectors);
    pictures.DropUnusedSince(lastFrame.pictures);
    texts.DropUnusedSince(lastFrame.texts);
    LetDroppedTexturesGo();
    GiveBackFreePages();
    SetBudget(BudgetFor(window.width(), window.height()));
    vectors.Mark();
    pictures.Mark();
    texts.Mark();
    fonts.Mark();
    trimAtFrameEnd = true;
  }

  // A picture that goes takes its textures along at once, so a scene change never holds the old
  // scene's pictures while the new one is made. Pictures let go on another thread (a page a worker
  // saved) were never drawn.
  static Impl*& Current() {
    static Impl* current = nullptr;
    return current;
  }
  static void VectorGone(std::uint64_t id) {
    Impl* self = Current();
    if (!self || std::this_thread::get_id() != self->thread) return;
    for (Held& h : self->held)
      if (h.picture->id() == id) FreeBands(h);
    std::erase_if(self->held, [id](const Held& h) { return h.picture->id() == id; });
    if (!self->rasterised.erase(id)) return;
    self->vectors.EraseIf([id](const SizedKey& k) { return k.id == id; });
  }
  static void PictureGone(std::uint64_t id) {
    Impl* self = Current();
    if (self && std::this_thread::get_id() == self->thread) self->pictures.Erase(id);
  }

  // The GL driver frees a dropped texture only once the frames that drew it have been drawn, and
  // offscreen a few frames are in flight: waiting for them (reading a pixel back: SDL has no other
  // way) gives the old scene's textures back before the new scene makes its own, not after. The
  // texture drawn last (often a whole screen's background) stays bound in the driver until a draw
  // binds another: one see-through texel of a texture of its own, drawn first, lets it go too.
  void LetDroppedTexturesGo() {
    if (!renderer) return;  // still being made: nothing has been drawn
    if (!unbinder) {
      unbinder.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
      const Color32 clear{0, 0, 0, 0};
      if (unbinder) SDL_UpdateTexture(unbinder.get(), nullptr, &clear, 4);
      if (unbinder) SDL_SetTextureBlendMode(unbinder.get(), SDL_BLENDMODE_BLEND);
    }
    if (unbinder) {
      SDL_FRect texel{0, 0, 1, 1};
      SDL_RenderCopyF(renderer, unbinder.get(), nullptr, &texel);
    }
    Color32 c;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, &c, 4);
  }
  static void GiveBackFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
  // Pixel blocks (a rasterised picture before its upload, a decoded page, a software renderer's
  // textures) are mapped on their own and given back the moment they are freed. By default glibc
  // raises that threshold to the size of the first such block freed, and every later one stays in
  // the heap until the next trim: a scene change then holds the old scene's and the new one's.
  static void MapPixelBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  }

  // The renderer, waited for the first time something is drawn or uploaded; what was rasterised
  // ahead of it is uploaded then.
  bool Ready() {
    if (!renderer && (renderer = window.renderer())) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      for (Held& h : held) {
        Assembly a;
        for (const Band& b : h.bands) PutBand(a, b);
        Keep(*h.picture, h.key, std::move(a));
      }
      held.clear();
    }
    return renderer != nullptr;
  }
  static void FreeBands(Held& h) {
    for (Band& b : h.bands)
      if (b.surface) SDL_FreeSurface(std::exchange(b.surface, nullptr));
  }
  void DropHeld() {
    for (Held& h : held) FreeBands(h);
    held.clear();
  }
  void SetBudget(const Budget& b) {
    vectors.SetMaxCost(b.vectors);
    pictures.SetMaxCost(b.pictures);
    texts.SetMaxCost(b.texts);
  }

  // Puts a rasterised band (whose surface it takes, unless `keep`) into its rows of the picture's
  // texture, which the first band to come makes at the whole picture's size. Uploaded and freed
  // band by band, a big picture is never held whole, nor twice (bands and joined), beside its texture.
  void PutBand(Assembly& into, const Band& band, bool keep = false) {
    SDL_Surface* s = band.surface;
    if (s && !into.failed && !into.made.texture) {
      into.made.texture.reset(SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STATIC, band.wholeW, band.wholeH));
      into.made.w = band.wholeW;
      into.made.h = band.wholeH;
      into.format = s->format->format;
      if (into.made.texture) SDL_SetTextureBlendMode(into.made.texture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_Rect rows{0, band.top, s ? s->w : 0, s ? s->h : 0};
    into.failed = into.failed || !s || !into.made.texture || s->format->format != into.format || SDL_MUSTLOCK(s) ||
                  SDL_UpdateTexture(into.made.texture.get(), &rows, s->pixels, s->pitch) != 0;
    if (s && !keep) SDL_FreeSurface(s);
  }
  // A picture rasterised at the key's size, band after band, as Prepare's threads would.
  Assembly Make(const VectorPicture& picture, const SizedKey& key) {
    Assembly a;
    VectorBands plan(picture.bytes(), key.w, key.h);
    for (int b = 0; b < plan.count() && !a.failed; ++b) PutBand(a, Band::Of(plan, b, plan.Rasterise(b)));
    return a;
  }

  // The cache entry for a picture rasterised at the key's size (null: it could not be).
  Texture& Keep(const VectorPicture& picture, const SizedKey& key, Assembly&& a) {
    Texture made;
    if (!a.failed) made = std::move(a.made);
    if (!made.texture) ReportOnce("SdlGraphics: cannot draw " + picture.label() + ": " + SDL_GetError());
    std::size_t cost = static_cast<std::size_t>(made.w) * made.h * 4;
    rasterised.insert(picture.id());
    return vectors.Insert(key, std::move(made), cost);
  }

  void ReportOnce(const std::string& what) {
    if (reported.insert(what).second) Log::Error(what);
  }

  // The software renderer cuts a rectangle's edges down to whole pixels; GL covers the pixels whose
  // centres lie inside it: drawing aside, the edges are rounded, so both cover the same pixels.
  SDL_FRect Placed(const Rect& r) const {
    if (!aside) return ToSdl(r);
    const float x = std::round(r.x), y = std::round(r.y);
    return SDL_FRect{x, y, std::round(r.x + r.w) - x, std::round(r.y + r.h) - y};
  }

  void Copy(SDL_Texture* t, const Rect& dst, float angleDeg) {
    SDL_FRect d = Placed(dst);
    if (std::fabs(angleDeg) < 0.01f || std::fabs(angleDeg - 360.f) < 0.01f)
      SDL_RenderCopyF(renderer, t, nullptr, &d);
    else
      SDL_RenderCopyExF(renderer, t, nullptr, &d, -angleDeg, nullptr, SDL_FLIP_NONE);
  }

  // In the surface's own format where the renderer takes it (rasterised pictures and rendered
  // texts are), so no converted copy is made on the way.
  TexturePtr FromSurface(SDL_Surface* s) {
    TexturePtr t;
    if (Takes(s->format->format) && !SDL_MUSTLOCK(s)) {
      t.reset(SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
      if (t && SDL_UpdateTexture(t.get(), nullptr, s->pixels, s->pitch) != 0) t.reset();
    }
    if (!t) t.reset(SDL_CreateTextureFromSurface(renderer, s));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
  }
  bool Takes(Uint32 format) {
    if (!SDL_ISPIXELFORMAT_ALPHA(format)) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
  }

  TTF_Font* OpenFont(const Font* font, int size) {
    SizedKey key{font ? font->id() : 0, size, 0};
    if (FontPtr* f = fonts.Find(key)) return f->get();
    if (!font && defaultFontPath.empty()) {
      defaultFontPath = AssetLibrary::Resolve("font", "andika").value_or("");
      if (defaultFontPath.empty()) {
        ReportOnce("SdlGraphics: the default font (font:andika) is missing; texts are not drawn");
        return nullptr;
      }
    }
    const std::string& path = font ? font->path() : defaultFontPath;
    FontPtr opened(TTF_OpenFont(path.c_str(), size));
    if (!opened) {
      ReportOnce("SdlGraphics: cannot open font " + path + ": " + TTF_GetError());
      return nullptr;
    }
    return fonts.Insert(key, std::move(opened), 1).get();
  }

  const LineBand* BandOf(const Font* font, int size) {
    SizedKey key{font ? font->id() : 0, size, 0};
    if (auto it = bands.find(key); it != bands.end()) return &it->second;
    TTF_Font* opened = OpenFont(font, size);
    if (!opened) return nullptr;
    return &bands.emplace(key, LineBand::Of(opened)).first->second;
  }

  // The size of a text's block, as a render would have it, without rendering: lines are broken at
  // the last space that fits, as SDL_ttf breaks them. Remembered, so a text measured every frame
  // (a world text, a text that shrinks to fit) is shaped once.
  Vector2 Measure(const std::string& utf8, const TextStyle& style, TTF_Font* font, int size, int wrap) {
    std::uint64_t fontId = style.font ? style.font->id() : 0;
    std::uint64_t key = Mix(Mix(Mix(Fnv(utf8), fontId), static_cast<std::uint64_t>(size)), static_cast<std::uint64_t>(wrap));
    MeasuredText* m = measures.Find(key);
    if (m && m->text == utf8 && m->font == fontId && m->size == size && m->wrap == wrap) return m->block;
    auto width = [&](const std::string& line) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, line.c_str(), &w, &h);
      return w;
    };
    int widest = 0, lines = 0;
    std::size_t start = 0;
    while (start <= utf8.size()) {
      std::size_t end = utf8.find('\n', start);
      if (end == std::string::npos) end = utf8.size();
      std::string paragraph = utf8.substr(start, end - start);
      std::string line;
      std::size_t at = 0;
      do {
        std::size_t space = paragraph.find(' ', at);
        std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? paragraph.size() + 1 : space + 1;
        std::string longer = line.empty() ? word : line + " " + word;
        if (wrap > 0 && !line.empty() && width(longer) > wrap) {
          widest = std::max(widest, width(line));
          ++lines;
          line = word;
        } else {
          line = std::move(longer);
        }
      } while (at <= paragraph.size());
      widest = std::max(widest, width(line));
      ++lines;
      start = end + 1;
    }
    Vector2 block{static_cast<float>(widest),
                  static_cast<float>((lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font))};
    measures.Insert(key, MeasuredText{utf8, fontId, size, wrap, block}, 1);
    return block;
  }

  // The rendered block of a text, white, from the cache or made now (unless `make` is false);
  // nullptr when nothing can be drawn.
  RenderedText* Render(Counters& counters, const std::string& utf8, const TextStyle& style, int wrap, bool make = true) {
    int size = std::max(1, style.pixelSize);
    std::uint64_t fontId = style.font ? style.font->id() : 0;
    int halign = HAlign(style.align);
    const int asked = wrap;
    if (style.slot)
      if (RenderedText* t = texts.Noted(*style.slot); t && t->asked == asked && t->size == size &&
                                                      t->halign == halign && t->font == fontId && t->text == utf8) {
        texts.UseNoted(*style.slot);
        return t;
      }
    // A text that fits on one line renders the same at any wider wrap: one render for all of them,
    // so a box that grows or shrinks around a word renders nothing.
    if (wrap > 0 && utf8.find('\n') == std::string::npos) {
      TTF_Font* font = OpenFont(style.font, size);
      if (font && Measure(utf8, style, font, size, 0).x <= static_cast<float>(wrap)) wrap = 0;
    }
    std::uint64_t key = Mix(Mix(Mix(Mix(Fnv(utf8), fontId), static_cast<std::uint64_t>(size)), static_cast<std::uint64_t>(wrap)),
                            static_cast<std::uint64_t>(halign));
    CacheSlot unnoted;
    CacheSlot& slot = style.slot ? *style.slot : unnoted;
    RenderedText* t = texts.Find(key, slot);
    if (t && t->text == utf8 && t->font == fontId && t->size == size && t->wrap == wrap && t->halign == halign) {
      t->asked = asked;
      return t;
    }
    if (!make) return nullptr;
    TTF_Font* font = OpenFont(style.font, size);
    if (!font) return nullptr;
    ++counters.textRenders;
    static const int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kWrapAlign[halign]);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    RenderedText made;
    made.text = utf8;
    made.font = fontId;
    made.size = size;
    made.wrap = wrap;
    made.halign = halign;
    if (s) {
      made.w = s->w;
      made.h = s->h;
      std::tie(made.top, made.rows) = InkedRows(s);
      if (made.rows > 0)
        if (SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(made.top) * s->pitch,
                                                                   s->w, made.rows, 32, s->pitch, s->format->format)) {
          made.texture = FromSurface(inked);
          SDL_FreeSurface(inked);
        }
      if (made.rows > 0 && !made.texture) ReportOnce(std::string("SdlGraphics: cannot make a text texture: ") + SDL_GetError());
      SDL_FreeSurface(s);
    } else {
      ReportOnce(std::string("SdlGraphics: cannot render a text: ") + TTF_GetError());
    }
    made.asked = asked;
    std::size_t cost = static_cast<std::size_t>(made.w) * made.rows * 4;
    return &texts.Insert(key, std::move(made), cost);
  }
};

SdlGraphics::Budget SdlGraphics::BudgetFor(int w, int h) {
  std::size_t screen = static_cast<std::size_t>(std::max(w, 640)) * static_cast<std::size_t>(std::max(h, 360)) * 4;
  return {screen * 4, screen * 2, screen};
}

SdlGraphics::SdlGraphics(const SdlWindow& window) : impl_(std::make_unique<Impl>(window)) {
  Impl::MapPixelBlocksApart();
  impl_->SetBudget(BudgetFor(window.width(), window.height()));
  Impl::Current() = impl_.get();
  VectorPicture::SetGoneHook(&Impl::VectorGone);
  Picture::SetGoneHook(&Impl::PictureGone);
}

SdlGraphics::~SdlGraphics() {
  if (Impl::Current() != impl_.get()) return;
  VectorPicture::SetGoneHook(nullptr);
  Picture::SetGoneHook(nullptr);
  Impl::Current() = nullptr;
}

int SdlGraphics::width() const { return impl_->window.width(); }

int SdlGraphics::height() const { return impl_->window.height(); }

void SdlGraphics::DrawVector(const VectorPicture& picture, const Rect& dst, float angleDeg, Color32 tint) {
  if (dst.w <= 0 || dst.h <= 0 || tint.a == 0 || !impl_->Ready()) return;
  impl_->NoteScene();
  SizedKey key{picture.id(), Bucket(dst.w), Bucket(dst.h)};
  Texture* entry = impl_->vectors.Find(key, picture.drawSlot(key.w, key.h));
  if (!entry) {
    ++counters_.vectorRasters;
    entry = &impl_->Keep(picture, key, impl_->Make(picture, key));
  }
  if (!entry->texture) return;
  Tint(entry->texture.get(), tint);
  impl_->Copy(entry->texture.get(), dst, angleDeg);
}

namespace {

// Draws nothing: notes each picture that is not cached at the size it is drawn at, once, and
// tells the caches of each picture, pixel picture and text that is (so that it counts as used).
class RasterNotes final : public Graphics {
 public:
  struct Job {
    const VectorPicture* picture;
    SizedKey key;
  };
  struct Cache {
    std::function<bool(const SizedKey&)> vector;
    std::function<void(const Picture&)> picture;
    std::function<void(const std::string&, const TextStyle&, const Rect&)> text;
  };
  RasterNotes(SdlGraphics& real, Cache cached) : real_(real), cached_(std::move(cached)) {}
  int width() const override { return real_.width(); }
  int height() const override { return real_.height(); }
  void DrawVector(const VectorPicture& picture, const Rect& dst, float, Color32 tint) override {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    SizedKey key{picture.id(), Bucket(dst.w), Bucket(dst.h)};
    if (cached_.vector(key) || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; })) return;
    jobs.push_back({&picture, key});
  }
  void DrawPicture(const Picture& picture, const Rect&, float, Color32 tint) override {
    if (tint.a != 0) cached_.picture(picture);
  }
  void FillRect(const Rect&, Color32) override {}
  void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) override {
    if (style.color.a != 0) cached_.text(utf8, style, box);
  }
  void PrepareText(const std::string& utf8, const TextStyle& style, const Rect& box) override { cached_.text(utf8, style, box); }
  Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidth) override {
    return real_.MeasureText(utf8, style, wrapWidth);
  }

  std::vector<Job> jobs;

 private:
  SdlGraphics& real_;
  Cache cached_;
};

}  // namespace

void SdlGraphics::Prepare(const std::function<void(Graphics&)>& draw) {
  impl_->NoteScene();
  RasterNotes notes(*this, {[this](const SizedKey& key) {
                              return impl_->vectors.Find(key) != nullptr ||
                                     std::any_of(impl_->held.begin(), impl_->held.end(), [&](const Held& h) { return h.key == key; });
                            },
                            [this](const Picture& picture) { impl_->pictures.Find(picture.id()); },
                            [this](const std::string& utf8, const TextStyle& style, const Rect& box) {
                              if (utf8.empty() || !(style.scale > 0)) return;
                              const int wrap = style.wrap ? WrapWidth(box.w / style.scale) : 0;
                              // One still to be rendered keeps its font open.
                              if (!impl_->Render(counters_, utf8, style, wrap, false)) impl_->OpenFont(style.font, std::max(1, style.pixelSize));
                            }});
  draw(notes);
  // A new scene's first frame: what the old scene drew and this frame will not (textures, font
  // sizes) goes before the new pictures are made, not after them.
  if (impl_->trimAtFrameEnd) {
    impl_->vectors.DropUnusedSinceMark();
    impl_->pictures.DropUnusedSinceMark();
    impl_->texts.DropUnusedSinceMark();
    impl_->fonts.DropUnusedSinceMark();
    impl_->LetDroppedTexturesGo();
    Impl::GiveBackFreePages();
  }
  std::vector<RasterNotes::Job>& jobs = notes.jobs;
  if (jobs.empty()) return;
  // The largest first, so that the one that takes longest is not started last; a big picture in
  // bands, so that it is not one thread's work while the others wait.
  std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
    return static_cast<long>(a.key.w) * a.key.h > static_cast<long>(b.key.w) * b.key.h;
  });
  std::vector<VectorBands> plans;
  plans.reserve(jobs.size());
  struct Piece {
    std::size_t job;
    int band;
    SDL_Surface* surface = nullptr;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    plans.emplace_back(jobs[i].picture->bytes(), jobs[i].key.w, jobs[i].key.h);
    for (int b = 0; b < plans.back().count(); ++b) pieces.push_back({i, b});
  }
  // This thread uploads each band as it comes (the others' between its own) and frees it, so that
  // a scene's pictures are never all held as pixels beside their textures; a renderer still being
  // made is not waited for: then they are uploaded once all are made.
  const bool uploadAsMade = !impl_->window.rendererPending() && impl_->Ready();
  std::vector<Assembly> made(jobs.size());
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<std::size_t> done, taken;  // pieces rasterised, not uploaded yet
  std::size_t uploaded = 0;
  auto upload = [&](bool wait) {
    {
      std::unique_lock<std::mutex> held(lock);
      if (wait) arrived.wait(held, [&] { return !done.empty(); });
      taken.swap(done);
    }
    for (std::size_t i : taken) impl_->PutBand(made[pieces[i].job], Band::Of(plans[pieces[i].job], pieces[i].band, pieces[i].surface));
    uploaded += taken.size();
    taken.clear();
  };
  std::atomic<std::size_t> next{0};
  auto work = [&](bool here) {
    for (std::size_t i; (i = next++) < pieces.size();) {
      SDL_Surface* s = plans[pieces[i].job].Rasterise(pieces[i].band);
      {
        std::lock_guard<std::mutex> held(lock);
        pieces[i].surface = s;
        done.push_back(i);
      }
      arrived.notify_one();
      if (here && uploadAsMade) upload(false);
    }
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  const unsigned cores = 1;  // a browser build without threads
#else
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t usable;  // the cores this process may run on, which may be fewer
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) cores = std::max(1, CPU_COUNT(&usable));
#endif
  // A renderer still being made (the game's start) keeps a core of its own: it is the longer wait.
  if (impl_->window.rendererPending() && cores > 1) --cores;
#endif
  std::size_t helpers = std::min<std::size_t>(pieces.size(), cores) - 1;
  std::vector<std::thread> threads;
  try {
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work, false);
  } catch (const std::system_error&) {
    // No more threads to be had: those there are (this one at least) share the work.
  }
  work(true);
  while (uploadAsMade && uploaded < pieces.size()) upload(true);
  for (std::thread& t : threads) t.join();
  if (!uploadAsMade && impl_->window.rendererPending()) {
    // Kept for the first draw that has the renderer (or a first frame drawn aside meanwhile).
    for (std::size_t i = 0; i < jobs.size(); ++i) impl_->held.push_back({jobs[i].picture, jobs[i].key, {}});
    for (const Piece& p : pieces)
      impl_->held[impl_->held.size() - jobs.size() + p.job].bands.push_back(Band::Of(plans[p.job], p.band, p.surface));
    counters_.vectorRasters += static_cast<std::int64_t>(jobs.size());
    return;
  }
  impl_->Ready();
  upload(false);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    ++counters_.vectorRasters;
    impl_->Keep(*jobs[i].picture, jobs[i].key, std::move(made[i]));
  }
}

void SdlGraphics::DrawAside(SDL_Renderer* software, const std::function<void(Graphics&)>& draw) {
  Impl& m = *impl_;
  if (m.renderer) return;
  // Caches of its own, whose textures are the software renderer's: gone with them once it is drawn.
  decltype(m.vectors) vectors{1024, m.vectors.maxCost()};
  decltype(m.pictures) pictures{256, m.pictures.maxCost()};
  decltype(m.texts) texts{1024, m.texts.maxCost()};
  std::swap(m.vectors, vectors);
  std::swap(m.pictures, pictures);
  std::swap(m.texts, texts);
  m.renderer = software;
  m.aside = true;
  SDL_SetRenderDrawBlendMode(software, SDL_BLENDMODE_BLEND);
  for (const Held& h : m.held) {
    Assembly a;
    for (const Band& b : h.bands) m.PutBand(a, b, true);
    Texture made;
    if (!a.failed) made = std::move(a.made);
    m.vectors.Insert(h.key, std::move(made), 0);
  }
  draw(*this);
  SDL_RenderFlush(software);
  m.renderer = nullptr;
  m.aside = false;
  std::swap(m.vectors, vectors);
  std::swap(m.pictures, pictures);
  std::swap(m.texts, texts);
}

void SdlGraphics::DrawPicture(const Picture& picture, const Rect& dst, float angleDeg, Color32 tint) {
  if (dst.w <= 0 || dst.h <= 0 || tint.a == 0 || picture.width() <= 0 || picture.height() <= 0 || !impl_->Ready()) return;
  impl_->NoteScene();
  UploadedPicture* entry = impl_->pictures.Find(picture.id());
  const int pw = picture.width(), ph = picture.height();
  // An unchanged picture keeps a texture as large as it is now drawn or larger (one drawn at two
  // sizes is not made again every frame); a changed one is made at the size it is drawn at, and
  // only where it changed when that is the texture's size already.
  const bool current = entry && entry->version == picture.version();
  const bool serves = entry && Serves(entry->w, dst.w, pw) && Serves(entry->h, dst.h, ph);
  if (!current || !serves) {
    ++counters_.pictureUploads;
    int w = TexelsFor(dst.w, pw), h = TexelsFor(dst.h, ph);
    if (current) w = GrownTexels(dst.w, pw), h = GrownTexels(dst.h, ph);
    Picture::Area changed{0, 0, pw, ph};
    if (!entry || !entry->texture || entry->w != w || entry->h != h) {
      UploadedPicture made;
      made.texture.reset(SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
      made.w = w;
      made.h = h;
      if (!made.texture) impl_->ReportOnce(std::string("SdlGraphics: cannot make a picture texture: ") + SDL_GetError());
      else SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
      std::size_t cost = static_cast<std::size_t>(w) * h * 4;
      entry = &impl_->pictures.Insert(picture.id(), std::move(made), cost);
    } else {
      changed = picture.ChangedSince(entry->version);
    }
    entry->version = picture.version();
    if (entry->texture && !changed.empty()) {
      auto [x0, x1] = TexelsCovering(changed.x0, changed.x1, pw, w);
      auto [y0, y1] = TexelsCovering(changed.y0, changed.y1, ph, h);
      UploadTexels(entry->texture.get(), picture, w, h, x0, y0, x1, y1);
    }
  }
  if (!entry->texture) return;
  Tint(entry->texture.get(), tint);
  // Drawn at the texture's own size, a texel to a pixel on whole pixels: as crisp as it was made.
  Rect at = dst;
  if (angleDeg == 0 && std::abs(dst.w - entry->w) < 1 && std::abs(dst.h - entry->h) < 1)
    at = Rect{std::round(dst.x), std::round(dst.y), static_cast<float>(entry->w), static_cast<float>(entry->h)};
  impl_->Copy(entry->texture.get(), at, angleDeg);
}

void SdlGraphics::FillRect(const Rect& dst, Color32 color) {
  if (color.a == 0 || !impl_->Ready()) return;
  SDL_SetRenderDrawColor(impl_->renderer, color.r, color.g, color.b, color.a);
  // An opaque fill of the whole frame (a camera's background) is a clear: the same pixels, with
  // no blending pass over the frame and no fill shader for the GL driver to compile first.
  if (color.a == 255 && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width()) &&
      dst.y + dst.h >= static_cast<float>(height())) {
    SDL_RenderClear(impl_->renderer);
    return;
  }
  SDL_FRect r = impl_->Placed(dst);
  SDL_RenderFillRectF(impl_->renderer, &r);
}

void SdlGraphics::DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) {
  if (utf8.empty() || style.color.a == 0 || !(style.scale > 0) || !impl_->Ready()) return;
  impl_->NoteScene();
  int wrap = style.wrap ? WrapWidth(box.w / style.scale) : 0;
  RenderedText* t = impl_->Render(counters_, utf8, style, wrap);
  if (!t || !t->texture) return;
  float fx = HAlign(style.align) * 0.5f, fy = VFraction(style.align);
  // The letters' band, not the block, sits at the top, middle or bottom of the box.
  float inkTop = 0, inkBottom = static_cast<float>(t->h);
  if (!t->band) t->band = impl_->BandOf(style.font, std::max(1, style.pixelSize));
  if (const LineBand* band = t->band) {
    inkTop = band->InkTop();
    inkBottom = band->InkBottom(t->h);
  }
  const float k = style.scale;
  // Placed as the whole block would be; the texture holds its inked rows from `top`.
  const float w = t->w * k;
  Rect dst{box.x + (box.w - w) * fx, box.y + (box.h - (inkBottom - inkTop) * k) * fy - inkTop * k, w, t->rows * k};
  if (k == 1.0f) dst = Rect{std::round(dst.x), std::round(dst.y), w, dst.h};  // crisp, on whole pixels
  dst.y += t->top * k;
  Tint(t->texture.get(), style.color);
  impl_->Copy(t->texture.get(), dst, 0);
}

void SdlGraphics::PrepareText(const std::string& utf8, const TextStyle& style, const Rect& box) {
  if (utf8.empty() || !(style.scale > 0) || !impl_->Ready()) return;
  impl_->NoteScene();
  impl_->Render(counters_, utf8, style, style.wrap ? WrapWidth(box.w / style.scale) : 0);
}

Vector2 SdlGraphics::MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidth) {
  impl_->NoteScene();
  int size = std::max(1, style.pixelSize);
  TTF_Font* font = impl_->OpenFont(style.font, size);
  if (!font) return {0, 0};
  const LineBand* band = impl_->BandOf(style.font, size);
  // The height is the letters' band, as DrawText places it.
  auto inked = [&](float w, int h) {
    return Vector2{w, band ? band->InkBottom(h) - band->InkTop() : static_cast<float>(h)};
  };
  if (utf8.empty()) return inked(0, TTF_FontHeight(font));
  int wrap = wrapWidth > 0 ? WrapWidth(wrapWidth) : 0;
  Vector2 block = impl_->Measure(utf8, style, font, size, wrap);
  return inked(block.x, static_cast<int>(block.y));
}

std::shared_ptr<Picture> SdlGraphics::ReadPixels() {
  int w = width(), h = height();
  auto picture = std::make_shared<Picture>(w, h);
  if (!impl_->Ready() || SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(), w * 4) != 0)
    Log::Error(std::string("SdlGraphics: cannot read the frame: ") + SDL_GetError());
  return picture;
}

Color32 SdlGraphics::ReadPixel(int x, int y) {
  Color32 c{0, 0, 0, 0};
  SDL_Rect r{x, y, 1, 1};
  if (impl_->Ready()) SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, &c, 4);
  return c;
}

bool SdlGraphics::SavePng(const std::string& path, std::string& error) {
  auto picture = ReadPixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels().data(), picture->width(), picture->height(), 32,
                                                      picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

void SdlGraphics::EndFrame() {
  if (impl_->trimAtFrameEnd) {
    impl_->trimAtFrameEnd = false;
    impl_->vectors.DropUnusedSinceMark();
    impl_->pictures.DropUnusedSinceMark();
    impl_->texts.DropUnusedSinceMark();
    impl_->fonts.DropUnusedSinceMark();  // each size of a font holds its own copy of the font's tables
    Impl::GiveBackFreePages();  // the old scene's objects, pixels and textures are freed by now
  }
  // The next frame is a new period of use, so a scene change can tell what this frame drew.
  impl_->lastFrame = {impl_->vectors.period(), impl_->pictures.period(), impl_->texts.period()};
  impl_->vectors.Mark();
  impl_->pictures.Mark();
  impl_->texts.Mark();
}

std::size_t SdlGraphics::cachedBytes() const {
  return impl_->vectors.cost() + impl_->pictures.cost() + impl_->texts.cost();
}

std::size_t SdlGraphics::openFonts() const { return impl_->fonts.size(); }

void SdlGraphics::ClearCaches() {
  impl_->DropHeld();
  impl_->vectors.Clear();
  impl_->pictures.Clear();
  impl_->texts.Clear();
  impl_->fonts.Clear();
  impl_->rasterised.clear();
  impl_->LetDroppedTexturesGo();
}

}  // namespace tunas
