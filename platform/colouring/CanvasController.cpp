/*
 * Joins pointer events, the current tool and a PaintCanvas, and has the result kept on disk.
 * SetPageConfig makes the canvas for a page, lays the kept work on it and gives its picture to the
 * Image; until it has run, presses do nothing. A press either fills at once or opens a stroke,
 * which drags extend and the release closes. Changes then go through Keep, which queues the page's
 * files for the writer.
 */
#include "platform/colouring/CanvasController.h"

#include <cmath>
#include <cstdio>

#include "platform/colouring/SelectedPage.h"
#include "platform/content/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/services/FileWriter.h"
#include "platform/services/ShippedFiles.h"
#include "platform/world/PngCodec.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tunas {

void CanvasController::Awake() {
  const auto& selected = SelectedPage::Get();
  SetPageConfig(selected ? *selected : page);
}

void CanvasController::SetPageConfig(const PageConfig& config) {
  page_ = config;
  canvas_ = MakeCanvas(config);
  // Flushes the writer before it reads, so changes still queued are on the disk first. If no
  // usable work is found the canvas stays a fresh page, which is why the result is not looked at.
  canvas_->LoadWork(page_.workFile());
  // A finger still down from the former page would otherwise cause a save of the new one when it
  // lifts.
  stroking_ = false;
  if (auto* image = GetComponent<Image>()) image->sprite = canvas_->picture();
  if (guide) guide->SetText(page_.guide);
}

// Each path returns a canvas, with a plain page in place of a failed outline, so SetPageConfig
// uses the result unchecked. Lines that decode bring their own size; the other pages are 900 by
// 1200.
std::unique_ptr<PaintCanvas> CanvasController::MakeCanvas(const PageConfig& config) {
  // A writing page's guide lies under the paint, so its paper is see-through.
  if (config.blank || config.outline.empty())
    return std::make_unique<PaintCanvas>(kPageWidth, kPageHeight,
                                         config.guide.empty() ? PaintCanvas::kWhitePaper : PaintCanvas::kClearPaper);
  // Without a decoder (a program with no backend) there are no lines to read: a white page.
  if (!PngCodec::installed()) {
    Log::Info("CanvasController: no picture decoder; " + config.name + " opens as a white page");
    return std::make_unique<PaintCanvas>(kPageWidth, kPageHeight);
  }
  // This text is logged when Resolve finds no path, since neither the reading nor the decoding
  // then runs to give a reason.
  std::string error = "no such picture";
  auto path = AssetLibrary::Resolve("outline", config.outline);
  // The lines ship with the game: read as every shipped file is.
  auto bytes = path ? ShippedFiles::ReadBytes(*path, &error) : std::nullopt;
  auto lines = bytes ? PngCodec::Decode(*bytes, &error) : nullptr;
  if (!lines) {
    Log::Error("CanvasController: cannot read the lines of " + config.name + " (outline:" + config.outline + "): " + error);
    return std::make_unique<PaintCanvas>(kPageWidth, kPageHeight);
  }
  return std::make_unique<PaintCanvas>(std::move(*lines));
}

Vector2 CanvasController::ToPage(Vector2 screen) const {
  auto* image = GetComponent<Image>();
  auto* rect = image ? image->rectTransform() : nullptr;
  if (!rect) return {-1, -1};
  Rect r = rect->screenRect();
  if (r.w <= 0 || r.h <= 0) return {-1, -1};
  const auto& pic = *canvas_->picture();
  // With the image at x 100 and 450 wide, a press at x 325 on a 900-pixel page lands at 450. The
  // result is not clamped, so a drag that leaves the page keeps its true direction and PaintCanvas
  // cuts it to the page.
  return {(screen.x - r.x) / r.w * pic.width(), (screen.y - r.y) / r.h * pic.height()};
}

void CanvasController::OnPointerDown(PointerEventData& data) {
  if (!canvas_ || !LineConfig) return;
  Vector2 at = ToPage(data.position);
  if (LineConfig->brush.isBucket()) {
    // A plain cast rounds toward zero and would turn -0.4, just off the page, into pixel 0; floor
    // gives -1, which Fill refuses. Fill also returns false when the spot already has the colour,
    // and then nothing is saved.
    if (canvas_->Fill(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), LineConfig->colour))
      Keep();
    return;
  }
  // The eraser paints the page's own paper: white, or see-through over a writing page's guide.
  canvas_->BeginStroke(at, LineConfig->radius(), LineConfig->brush.isEraser() ? canvas_->paper() : LineConfig->colour);
  stroking_ = true;
}

void CanvasController::OnDrag(PointerEventData& data) {
  if (stroking_) canvas_->StrokeTo(ToPage(data.position));
}

void CanvasController::OnPointerUp(PointerEventData&) {
  if (!stroking_) return;
  stroking_ = false;
  // Makes the whole press, from touch to lift, one undo step.
  canvas_->EndStroke();
  Keep();
}

void CanvasController::Undo() {
  if (!canvas_) return;
  // Closing the open stroke first makes it a step of its own, so it is what gets undone. With the
  // flag down, the rest of that drag paints nothing.
  if (stroking_) {
    stroking_ = false;
    canvas_->EndStroke();
  }
  if (canvas_->Undo()) Keep();
}

void CanvasController::ClearPage() {
  if (!canvas_) return;
  // Clear ends an open stroke on the canvas by itself; only this flag has to follow.
  stroking_ = false;
  if (canvas_->Clear()) Keep();
}

void CanvasController::SetColour(const std::string& hex) {
  unsigned rgb = 0;
  if (!LineConfig || hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%6x", &rgb) != 1) {
    Log::Error("Not a colour: \"" + hex + "\"");
    return;
  }
  // Each cast keeps the low 8 bits: "#E63946" gives 230, 57 and 70.
  LineConfig->colour = Color32{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb), 255};
}

// Encoded and written on the writer's worker: the finger lifts without waiting for the disk. The
// writes are flushed when the canvas goes, so the menu reads the page as it was left.
void CanvasController::Keep() {
  FileWriter::ReportFailures();
  // The pixels are copied before this returns, so painting can go on while the worker encodes.
  // Empty paths are skipped.
  canvas_->SaveInBackground(page_.workFile(), page_.thumbnailFile());
}

void CanvasController::OnDestroy() { FileWriter::Flush(); }

void CanvasController::Register(Registry& reg) {
  reg.record<PageConfig>("PageConfig")
      .field<&PageConfig::name>("name")
      .field<&PageConfig::blank>("blank")
      .field<&PageConfig::thumbnailPath>("thumbnailPath")
      .field<&PageConfig::outline>("outline")
      .field<&PageConfig::icon>("icon")
      .field<&PageConfig::guide>("guide");
  reg.component<CanvasController>("CanvasController")
      .field<&CanvasController::LineConfig>("LineConfig")
      .field<&CanvasController::page>("page")
      .field<&CanvasController::guide>("guide")
      .op<&CanvasController::Undo>("Undo")
      .op<&CanvasController::ClearPage>("ClearPage")
      .op<&CanvasController::SetColour>("SetColour");
}

}  // namespace tunas
