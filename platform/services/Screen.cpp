/*
 * Forwards screen questions and changes to the installed backend, or to an in-memory record when
 * there is none. FitWindow stands apart: it is pure arithmetic and touches neither.
 */
#include "platform/services/Screen.h"

#include "platform/core/Log.h"

namespace tunas {
namespace {

struct Record {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
};

Record& Plain() {
  static Record record;
  return record;
}

// Each entry is filled because calling an empty std::function throws; an installed table needs the
// same for whatever is called.
const Screen::Backend& PlainBackend() {
  static const Screen::Backend backend{
      [] { return Plain().width; },
      [] { return Plain().height; },
      [] { return Plain().fullScreen; },
      [](bool on) { Plain().fullScreen = on; },
      [](int w, int h, bool full) {
        Plain() = Record{w, h, full};
      },
      [] { return Resolution{Plain().width, Plain().height, 60}; },
  };
  return backend;
}

const Screen::Backend* installed = nullptr;
const Screen::Backend& Current() { return installed ? *installed : PlainBackend(); }

}  // namespace

WindowFit Screen::FitWindow(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {};
  // One short side is enough to count as small.
  if (usableWidth < kSmallDisplayWidth || usableHeight < kSmallDisplayHeight)
    return {usableWidth, usableHeight, true};
  // For 1920 x 1040 this gives 1728 x 936. That is wider than 16:9, so the height stays and the
  // width becomes 936 * 16 / 9 = 1664.
  int w = usableWidth * 9 / 10, h = usableHeight * 9 / 10;
  if (w * 9 > h * 16)
    w = h * 16 / 9;
  else
    h = w * 9 / 16;
  return {w, h, false};
}

int Screen::width() { return Current().width(); }
int Screen::height() { return Current().height(); }
bool Screen::fullScreen() { return Current().fullScreen(); }
void Screen::SetFullScreen(bool on) { Current().setFullScreen(on); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen: resolution " + std::to_string(width) + " x " + std::to_string(height) + " ignored");
    return;
  }
  Current().setResolution(width, height, fullScreen);
}

Resolution Screen::currentResolution() { return Current().currentResolution(); }

void Screen::Install(const Backend* backend) {
  installed = backend;
  // Forgets sizes set earlier, so one test does not affect the next.
  if (!backend) Plain() = Record{};
}

}  // namespace tunas
