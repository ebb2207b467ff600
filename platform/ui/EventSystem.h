// Routes the primary pointer to the interface, once a frame in the Events phase:
//   - the element hit is the topmost active graphic with raycastTarget under the pointer, among
//     those the canvases draw (overlay canvases above camera canvases, then by sortingOrder,
//     then hierarchy order);
//   - each event goes to the nearest object, from the hit upward, that has a component handling
//     it (a Button on the parent of the Text that was hit), to every handling component there;
//   - down and up go to the object that took the down; a click is a down and an up whose hits
//     lead to the same click handler, unless a drag handler took the press over; drags go to the object that handles drags from the press, for each move
//     after the down up to and with the release;
//   - enter and exit follow the hit as the pointer moves.
// A press that is not over the interface goes to the world press handler instead (2D colliders'
// OnMouseDown and OnMouseUp are delivered there by the physics layer).
//
// The routing runs whether or not a scene holds an EventSystem component; the component is what
// `current()` reports, for code that asks whether the scene has an interface event system.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Engine;
class Graphic;
class Registry;

class EventSystem : public Component {
 public:
  static void Register(Registry& reg);
  // Adds the routing step to the engine's Events phase.
  static void Install(Engine& engine);

  // The scene's event system, or nullptr.
  static EventSystem* current();

  // Is the primary pointer over a raycast-target interface element?
  static bool IsPointerOverGameObject();
  // Is this touch over one?
  static bool IsPointerOverGameObject(std::int64_t fingerId);
  // The topmost raycast-target graphic at a screen point (drawable pixels, y down), or nullptr.
  static Graphic* Raycast(Vector2 screenPixels);

  // Called with down = true when a press begins off the interface, and with down = false when
  // that same press ends (wherever the pointer is then). One handler; nullptr removes it.
  using WorldPressHandler = std::function<void(Vector2 screenPixels, bool down)>;
  static void SetWorldPressHandler(WorldPressHandler handler);

  // One frame of routing (the installed step calls it).
  static void Process();
  // Forgets the pointer's state (a new engine).
  static void ResetState();
};

}  // namespace tunas
