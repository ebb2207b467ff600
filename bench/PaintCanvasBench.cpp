// What painting costs on a full 900 x 1200 page: a drag frame of a stroke at each brush size, a
// bucket fill of the whole page, an undo, and keeping the work with its thumbnail. Prints figures.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/colouring/PaintCanvas.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlServices.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
}  // namespace

int main() {
  using namespace tunas;
  Log::SetEcho(false);
  SdlServices::Install(true);
  for (float radius : {6.f, 12.f, 24.f}) {
    PaintCanvas canvas(900, 1200);
    constexpr int kFrames = 600;
    canvas.BeginStroke({100, 100}, radius, Color32{230, 57, 70, 255});
    auto t0 = Clock::now();
    // A brisk drag: 20 page pixels a frame, back and forth across the page.
    for (int i = 0; i < kFrames; ++i) canvas.StrokeTo({100.f + (i * 20) % 700, 100.f + (i / 35) * 50.f});
    auto t1 = Clock::now();
    canvas.EndStroke();
    auto t2 = Clock::now();
    std::printf("stroke radius %4.0f: %.4f ms a drag frame (20 px), ending the stroke %.2f ms\n", radius,
                Ms(t0, t1) / kFrames, Ms(t1, t2));
  }
  PaintCanvas canvas(900, 1200);
  auto t0 = Clock::now();
  canvas.Fill(450, 600, Color32{255, 210, 63, 255});
  auto t1 = Clock::now();
  canvas.Undo();
  auto t2 = Clock::now();
  canvas.Fill(450, 600, Color32{255, 210, 63, 255});
  std::string dir = "/tmp/tunas_bench_paint";
  auto t3 = Clock::now();
  bool ok = canvas.Save(dir + "/work.png", dir + "/thumb.png");
  auto t4 = Clock::now();
  std::printf("bucket fill of the whole page: %.2f ms\nundo of it: %.2f ms\nkeeping work + thumbnail: %.2f ms%s\n",
              Ms(t0, t1), Ms(t1, t2), Ms(t3, t4), ok ? "" : " (failed)");
  SdlServices::Uninstall();
  return 0;
}
