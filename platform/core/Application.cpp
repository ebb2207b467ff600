/*
 * Keeps three process-wide flags behind static accessors; Quit only raises one, which stays up
 * until ClearQuit, so its caller carries on running.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace tunas {
namespace {
bool playing = false;
bool quit = false;
bool focus = true;
}  // namespace

void Application::Quit() {
  // Repeated requests add no further log lines.
  if (!quit) Log::Info("Application.Quit");
  quit = true;
}
bool Application::quitRequested() { return quit; }
bool Application::isPlaying() { return playing; }
void Application::SetPlaying(bool p) { playing = p; }
void Application::ClearQuit() { quit = false; }
bool Application::hasFocus() { return focus; }
void Application::SetFocus(bool focused) { focus = focused; }

}  // namespace tunas
