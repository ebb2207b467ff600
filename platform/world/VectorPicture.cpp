/*
 * Makes vector pictures from SVG text and gives each a size and an id. Load reads the file and
 * passes the text to FromText, which checks it with SvgCheck and finds the size in the root tag.
 * Unreadable or unfit input is logged and becomes a placeholder, so callers get a picture either
 * way. The destructor reports the id to the installed hook.
 */
#include "platform/world/VectorPicture.h"

#include <atomic>
#include <optional>
#include <sstream>

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/ShippedFiles.h"
#include "platform/world/SvgCheck.h"

namespace tunas {
namespace {

// Ids start at 1 and are not used again, unlike addresses, so something kept under an old id
// cannot be taken for a new picture's. The counter is atomic because pictures may be made on
// several threads.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::atomic<VectorPicture::GoneHook> goneHook{nullptr};

// The value of `name="..."` inside the root tag, if present.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    // A blank must come before the name, or looking for "width" would find the end of
    // "stroke-width".
    bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      size_t open = eq + 1;
      while (open < tag.size() && tag[open] == ' ') ++open;
      if (open < tag.size() && (tag[open] == '"' || tag[open] == '\'')) {
        size_t close = tag.find(tag[open], open + 1);
        if (close != std::string::npos) return tag.substr(open + 1, close - open - 1);
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

// A length in user units: "256", "256px", "12.5"; percentages and other units count as absent.
float Length(const std::optional<std::string>& text) {
  // 0 stands for absent, so "50%", "2em" and "-5" all leave the size to the viewBox.
  if (!text) return 0;
  double v = 0;
  std::size_t used = DecimalText::ParsePrefix(*text, v);
  if (used == 0 || v <= 0) return 0;
  std::string_view unit = std::string_view(*text).substr(used);
  return unit.empty() || unit == "px" ? static_cast<float>(v) : 0;
}

// Drawn in place of a picture that cannot be drawn: a pale card with a dashed rim and a question
// mark, plainly not part of the game's art.
constexpr const char* kPlaceholder =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<rect x="4" y="4" width="92" height="92" rx="14" fill="#eceff4" stroke="#9aa5b8" stroke-width="4" stroke-dasharray="10 6"/>)"
    R"(<path d="M36 38 C36 24 64 24 64 38 C64 48 50 50 50 60 L50 64" fill="none" stroke="#9aa5b8" stroke-width="8" stroke-linecap="round"/>)"
    R"(<circle cx="50" cy="76" r="5" fill="#9aa5b8"/></svg>)";

}  // namespace

VectorPicture::VectorPicture(std::string bytes, std::string label, Vector2 size)
    : bytes_(std::move(bytes)), label_(std::move(label)), size_(size), id_(NextId()) {}

VectorPicture::~VectorPicture() {
  // The hook is loaded once into a local, so that another thread clearing it between the test and
  // the call does no harm.
  if (GoneHook hook = goneHook.load()) hook(id_);
}

void VectorPicture::SetGoneHook(GoneHook hook) { goneHook = hook; }

std::shared_ptr<VectorPicture> VectorPicture::Placeholder(std::string label, Vector2 size) {
  // The placeholder goes straight to the constructor without SvgCheck, so an edit to its text must
  // keep it drawable.
  return std::shared_ptr<VectorPicture>(new VectorPicture(kPlaceholder, std::move(label), size));
}

std::shared_ptr<VectorPicture> VectorPicture::FromText(std::string svg, std::string label) {
  size_t start = svg.find("<svg");
  size_t end = start == std::string::npos ? start : svg.find('>', start);
  // The check runs before `svg` is moved into the picture at the end; later it would see an
  // emptied string.
  std::string problem = SvgCheck::Problem(svg);
  if (end == std::string::npos || !problem.empty()) {
    Log::Error("VectorPicture: " + label + " cannot be drawn (" + (problem.empty() ? "it is not an SVG picture" : problem) +
               "); a placeholder is shown");
    return Placeholder(std::move(label), {100, 100});
  }
  std::string tag = svg.substr(start, end - start);
  Vector2 size{Length(Attribute(tag, "width")), Length(Attribute(tag, "height"))};
  // The viewBox is used when either length is missing. With width="50" and viewBox="0 0 200 100"
  // the size becomes 50 x 25.
  if (size.x <= 0 || size.y <= 0) {
    std::istringstream box(Attribute(tag, "viewBox").value_or(""));
    float x = 0, y = 0, w = 0, h = 0;
    if (box >> x >> y >> w >> h && w > 0 && h > 0) {
      // One given length keeps the viewBox's proportions.
      if (size.x > 0) size = {size.x, size.x * h / w};
      else if (size.y > 0) size = {size.y * w / h, size.y};
      else size = {w, h};
    }
  }
  // Still no size: the picture itself passed the check, so it is drawn, not replaced, and the
  // square size keeps later divisions by a side away from zero.
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("VectorPicture: " + label + " has no size (width/height or viewBox); drawn as 100 x 100");
    size = {100, 100};
  }
  return std::shared_ptr<VectorPicture>(new VectorPicture(std::move(svg), std::move(label), size));
}

std::shared_ptr<VectorPicture> VectorPicture::Load(const std::string& path) {
  std::string error;
  auto text = ShippedFiles::ReadText(path, &error);
  if (!text) {
    Log::Error("VectorPicture: cannot read " + path + ": " + error + "; a placeholder is shown");
    // The path serves as the label, here and in FromText, so that log lines name the file.
    return Placeholder(path, {100, 100});
  }
  return FromText(std::move(*text), path);
}

void VectorPicture::Register(Registry& reg) { reg.asset<VectorPicture>("VectorPicture", {"pic", "art"}, &VectorPicture::Load); }

}  // namespace tunas
