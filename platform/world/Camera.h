// An orthographic 2D camera looking down +z. It shows `orthographicSize` world units above and
// below its position and `orthographicSize * aspect` to each side, over the whole screen. With
// `minWidth` set, a screen narrower than that many units (a 4:3 tablet for a 16:9 field) shows
// more above and below instead, so the sides of the play field are never cut.
// Screen points are pixels with (0, 0) at the top-left corner and y down, as Input and Graphics
// give them; world y goes up.
#pragma once
#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  float minWidth = 0;  // world units always shown side to side; 0: none
  Color32 backgroundColor{49, 77, 121, 255};

  // Width over height: the screen's, unless SetAspect fixed it (stretching the view).
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect();
  int pixelWidth() const;
  int pixelHeight() const;
  float pixelsPerUnit() const;  // screen pixels per world unit, vertically
  // Half the height shown: orthographicSize, or more where minWidth asks for it.
  float viewHalfHeight() const;

  // The result's z is the camera's z plus the point's z (its distance in front of the camera).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // What the camera sees, measured once (the screen's size, the camera's place): for placing
  // many things in one frame. The same figures as the calls above.
  struct View {
    Vector3 eye;
    float aspect = 1, halfHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight) / (2.f * halfHeight); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
  };
  View view() const;

  // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera.
  static Camera* main();
  static void Register(Registry& reg);

 private:
  float HalfHeightFor(float aspect) const;

  float aspect_ = 0;  // 0: follow the screen
};

}  // namespace tunas
