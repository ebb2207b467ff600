/*
 * Compares the window with the display mode every frame, so a change is caught whenever it comes;
 * a windowed game returns first, and equal sizes set nothing.
 */
#include "prompts/FullScreenWinFixer.h"

#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"

namespace tunas {

void FullScreenWinFixer::Update() {
  if (!Screen::fullScreen()) return;
  Resolution mode = Screen::currentResolution();
  if (Screen::width() != mode.width || Screen::height() != mode.height)
    Screen::SetResolution(Screen::width(), Screen::height(), true);
}

void FullScreenWinFixer::Register(Registry& reg) { reg.component<FullScreenWinFixer>("FullScreenWinFixer"); }

}  // namespace tunas
