// Rasterises an SVG to a PNG with SDL_image, the loader the game itself draws pictures with, so a
// contact sheet shows what the game will show.
// Usage: tunas_svg2png IN.svg OUT.png WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "svg2png: bad size %s x %s\n", argv[3], argv[4]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "svg2png: cannot open %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, width, height);
  SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "svg2png: %s is not a picture the game can draw: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int rc = IMG_SavePNG(picture, argv[2]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "svg2png: cannot write %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(picture);
  return rc;
}
