// A screen of a given size that keeps the rectangles the interface fills, by colour, and the texts
// it draws, so a test can ask where things landed.
#pragma once
#include <string>
#include <vector>

#include "platform/world/Graphics.h"

namespace tunas::test {

class RecordingGraphics final : public Graphics {
 public:
  RecordingGraphics(int w = 1280, int h = 720) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void DrawVector(const VectorPicture&, const Rect&, float, Color32) override {}
  void DrawPicture(const Picture&, const Rect&, float, Color32) override {}
  void FillRect(const Rect& dst, Color32 color) override { fills.push_back({dst, color}); }
  void DrawText(const std::string& text, const TextStyle& style, const Rect& box) override {
    texts.push_back({text, style.pixelSize, box});
  }
  Vector2 MeasureText(const std::string&, const TextStyle& style, float) override {
    return {0, static_cast<float>(style.pixelSize)};
  }
  struct Fill {
    Rect rect;
    Color32 color;
  };
  struct Drawn {
    std::string text;
    int pixelSize;
    Rect box;
  };
  std::vector<Fill> fills;
  std::vector<Drawn> texts;

 private:
  int w_, h_;
};

}  // namespace tunas::test
