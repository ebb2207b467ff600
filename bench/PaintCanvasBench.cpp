// What painting costs on a full 900 x 1200 page: a drag frame of a stroke at each brush size, a
// bucket fill of the whole page, an undo, and keeping the work with its thumbnail; and a drag
// frame as the book shows it (the page drawn at a phone's and a tablet's size and the frame
// finished) beside the same frame with the page unchanged. Prints figures.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/colouring/PaintCanvas.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlServices.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
bool Shown() {
  using namespace tunas;
  SdlApp app;
  std::string error;
  if (!app.Open({.headless = true}, error)) {
    std::fprintf(stderr, "tunas_bench_paint: %s\n", error.c_str());
    return false;
  }
  SdlGraphics& g = app.graphics();
  for (Rect at : {Rect{397, 36, 486, 648}, Rect{332, 0, 615, 820}}) {
    PaintCanvas canvas(900, 1200);
    int step = 0;
    auto frame = [&](bool stroke) {
      ++step;
      if (stroke) canvas.StrokeTo({100.f + (step * 20) % 700, 100.f + (step / 35 % 20) * 50.f});
      g.FillRect({0, 0, 1280, 720}, Color32{250, 240, 220, 255});
      g.DrawPicture(*canvas.picture(), at, 0, Color32{255, 255, 255, 255});
      g.ReadPixel(0, 0);  // waits for the frame to be drawn
      g.EndFrame();
    };
    canvas.BeginStroke({100, 100}, 12, Color32{230, 57, 70, 255});
    for (int i = 0; i < 20; ++i) frame(true);
    // Turn about in blocks, so that a change in the machine's load falls on both.
    double drag = 0, still = 0;
    constexpr int kBlocks = 10, kFrames = 30;
    for (int b = 0; b < kBlocks; ++b) {
      for (bool stroke : {true, false}) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) frame(stroke);
        (stroke ? drag : still) += Ms(t0, Clock::now());
      }
    }
    canvas.EndStroke();
    // The whole page changed at once (a fill of it, a page opened): shown from every pixel.
    double whole = 0;
    for (int i = 0; i < kBlocks; ++i) {
      canvas.Fill(450, 600, i % 2 ? Color32{255, 210, 63, 255} : Color32{40, 90, 230, 255});
      auto t0 = Clock::now();
      frame(false);
      whole += Ms(t0, Clock::now());
    }
    std::printf("drag frame shown, page drawn at %.0f x %.0f: %.3f ms (the same frame, page unchanged: %.3f ms); after a whole-page fill %.2f ms\n",
                at.w, at.h, drag / (kBlocks * kFrames), still / (kBlocks * kFrames), whole / kBlocks);
  }
  return true;
}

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
  return Shown() ? 0 : 1;
}
