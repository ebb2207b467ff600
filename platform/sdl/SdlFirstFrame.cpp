/*
 * Looks up Xlib's functions at run time, has the caller draw into a surface laid out like the
 * window's visual, and sends those pixels to the X server. One buffer serves three users: the SDL
 * surface owns it, the software renderer draws into it, and the XImage describes it to Xlib. A
 * failed check returns false, and builds without X11 always do.
 */
#include "platform/sdl/SdlFirstFrame.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__) && !defined(__ANDROID__)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#define TUNAS_FIRST_FRAME_X11 1
#endif

#include <memory>

namespace tunas {

#ifdef TUNAS_FIRST_FRAME_X11
namespace {

// SDL opens Xlib itself (it is not linked in): its functions are taken from the copy SDL opened.
struct Xlib {
  // RTLD_NOLOAD gives a handle only if the library is already loaded, and that handle counts as a
  // reference, which the destructor drops. Members are initialised in declaration order, so this
  // one must stay first: Find reads it.
  void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  decltype(&XGetWindowAttributes) getWindowAttributes = Find<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
  decltype(&XCreateImage) createImage = Find<decltype(&XCreateImage)>("XCreateImage");
  decltype(&XCreateGC) createGc = Find<decltype(&XCreateGC)>("XCreateGC");
  decltype(&XPutImage) putImage = Find<decltype(&XPutImage)>("XPutImage");
  decltype(&XFreeGC) freeGc = Find<decltype(&XFreeGC)>("XFreeGC");
  decltype(&XSync) sync = Find<decltype(&XSync)>("XSync");

  Xlib() = default;
  Xlib(const Xlib&) = delete;
  Xlib& operator=(const Xlib&) = delete;
  ~Xlib() {
    if (handle) dlclose(handle);
  }
  bool loaded() const { return getWindowAttributes && createImage && createGc && putImage && freeGc && sync; }

 private:
  template <class F>
  F Find(const char* name) const {
    return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
  }
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

bool SdlFirstFrame::Show(SDL_Window* window, int width, int height, const std::function<void(SDL_Renderer*)>& draw) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  Xlib x;
  if (!x.loaded()) return false;
  Display* display = wm.info.x11.display;
  // SDL gives a window of a DirectColor visual (one GL may choose) a colour map that passes each
  // value through, as TrueColor does.
  XWindowAttributes at{};
  if (!x.getWindowAttributes(display, wm.info.x11.window, &at) || at.map_state != IsViewable || at.width != width ||
      at.height != height || (at.visual->c_class != TrueColor && at.visual->c_class != DirectColor))
    return false;
  // Red 0xFF0000, green 0xFF00 and blue 0xFF, for example, give SDL_PIXELFORMAT_RGB888; a 16-bit
  // visual's masks match no 32-bit format and end here.
  const Uint32 format =
      SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(at.visual->red_mask), static_cast<Uint32>(at.visual->green_mask),
                                 static_cast<Uint32>(at.visual->blue_mask), 0);
  if (format == SDL_PIXELFORMAT_UNKNOWN) return false;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  if (!pixels) return false;
  XImage* image = x.createImage(display, at.visual, static_cast<unsigned>(at.depth), ZPixmap, 0,
                                static_cast<char*>(pixels->pixels), static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 32, pixels->pitch);
  if (!image) return false;
  // XCreateImage assumes the server's byte order, but SDL writes pixels in this machine's; Xlib
  // swaps them if the two differ.
  image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
  bool shown = false;
  // Xlib takes this from the display's format for the depth; the surface has four bytes a pixel,
  // so another size would misread its rows.
  if (image->bits_per_pixel == 32) {
    std::unique_ptr<SDL_Renderer, RendererDeleter> software(SDL_CreateSoftwareRenderer(pixels.get()));
    if (software) {
      // SDL may queue drawing commands, so `draw` must flush them: putImage reads the pixels
      // straight afterwards.
      draw(software.get());
      GC gc = x.createGc(display, wm.info.x11.window, 0, nullptr);
      if (gc) {
        x.putImage(display, wm.info.x11.window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
        x.freeGc(display, gc);
        // Drawn by the server before it is said to be shown.
        x.sync(display, False);
        shown = true;
      }
    }
  }
  image->data = nullptr;  // the surface's, freed with it
  // This would also free `data`, hence the null above. It is a macro calling through the image's
  // own function pointer, so Xlib needs no lookup for it.
  XDestroyImage(image);
  return shown;
}
#else
bool SdlFirstFrame::Show(SDL_Window*, int, int, const std::function<void(SDL_Renderer*)>&) { return false; }
#endif

}  // namespace tunas
