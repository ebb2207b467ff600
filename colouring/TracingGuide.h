// Guided tracing on a writing page: the page's character has its strokes as data (order,
// direction, start point). A dot marks where the current stroke starts and an arrow points the way;
// a stroke the child draws close to the path (within `tolerance`, from its start to its end) is
// good: a sound, and the next stroke is shown. The last good stroke says the character's name and
// earns a star, once a day for each character. The paint stays either way: the page is still free
// to draw on. Sits on the page beside its CanvasController and hears the same presses.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class GameObject;
class Registry;

class TracingGuide : public Component {
 public:
  static constexpr const char* kStarKey = "Writing Star ";  // + character: the day its star was earned
  struct Stroke {
    std::vector<Vector2> points;  // in the 100 x 100 box, y down
  };
  struct Character {
    std::string character;
    std::shared_ptr<AudioClip> voice;
    std::vector<Stroke> strokes;
  };
  static void Register(Registry& reg);
  // Whether a drawn line (page pixels) follows a path (page pixels) from its start to its end, in
  // the path's order (a loop drawn the other way round does not).
  static bool Follows(const std::vector<Vector2>& drawn, const std::vector<Vector2>& path, float tolerance);

  std::vector<Character> characters;
  Ref<GameObject> startDot;  // an interface element on the page, placed at the current stroke's start
  Ref<GameObject> arrow;     // an interface element on the page, turned along the stroke's first step
  // Where the box's (0, 0) falls on the 900 x 1200 page, and its page pixels per unit: the box's
  // capital height matches the guide letter's.
  Vector2 boxOrigin{116, 190};
  float boxScale = 6.6f;
  float tolerance = 75;         // page pixels a small finger may stray from the path
  std::shared_ptr<AudioClip> clipGoodStroke;
  std::shared_ptr<AudioClip> clipDone;

  int strokeIndex = 0;  // the stroke to trace next

  bool finished() const { return character_ && strokeIndex >= static_cast<int>(character_->strokes.size()); }

  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  Vector2 ToPage(Vector2 screen) const;
  std::vector<Vector2> PathOnPage(const Stroke& s) const;
  void ShowStroke();
  void Finish();

  const Character* character_ = nullptr;
  std::vector<Vector2> drawn_;
};

}  // namespace tunas
