/*
 * Runs the game inside a browser page, which calls RunFrame for each frame and is told when the
 * game is ready and when it has ended. Run() sets up the game and hands control to the browser.
 * After its first frame the game is held until the page calls tunas_web_start(). tunas_web_probe()
 * lets the page ask about the live scene, the stored values and the frame times; it is answered as
 * text, with failures beginning "error: ".
 */
#include "app/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/SceneQuery.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdl/SdlApp.h"
#include "platform/services/StorageSync.h"

namespace tunas {
namespace {

// The page's side, in web/library.js and web/pre.js.
extern "C" {
// Linked by name to the page's JavaScript, so a rename has to be made on both sides.
void tunas_page_sync();
void tunas_page_ready();
void tunas_page_ended(int status);
}
void PageSync() { tunas_page_sync(); }
void PageReady() { tunas_page_ready(); }
void PageEnded(int status) { tunas_page_ended(status); }

// Null until Run() creates the game.
Game* TheGame = nullptr;
bool Started = false;

// How long the game's frames take, between two "frames" questions.
struct FrameTimes {
  long long count = 0;
  double totalMs = 0;
  double maxMs = 0;
} Times;

void RunFrame() {
  const double begun = emscripten_get_now();
  const bool going = TheGame->Frame();
  const double ms = emscripten_get_now() - begun;
  ++Times.count;
  Times.totalMs += ms;
  Times.maxMs = std::max(Times.maxMs, ms);
  // The loop is cancelled before Finish(), so no further frame can enter a game that is shutting
  // down.
  if (!going) {
    emscripten_cancel_main_loop();
    PageEnded(TheGame->Finish());
    return;
  }
  if (!Started) {
    // One frame is drawn; then the game waits for the first touch.
    TheGame->SetHeld(true);
    Started = true;
    PageReady();
  }
}

// `error` is the message for a null object; an object without a screen centre gives its own
// reason.
std::string Centre(GameObject* object, const std::string& error) {
  if (!object) return "error: " + error;
  Vector2 p;
  std::string why;
  if (!SceneQuery::ScreenCentre(*object, p, why)) return "error: " + why;
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string Answer(std::string_view q) {
  if (!Engine::HasCurrent()) return "error: the game is not running";
  if (q == "scene") return Engine::Current().activeScene().name();
  if (q == "frames") {
    char line[96];
    std::snprintf(line, sizeof line, "%lld %.3f %.3f", Times.count, Times.count ? Times.totalMs / Times.count : 0.0,
                  Times.maxMs);
    // Starts a new measurement, so each answer covers only the frames since the last one.
    Times = {};
    return line;
  }
  if (q.starts_with("pref:")) return std::to_string(PreferenceStore::GetInt(q.substr(5)));
  if (q.starts_with("active:")) {
    GameObject* object = SceneQuery::Find(q.substr(7));
    // A missing object also answers "false".
    return object && object->activeInHierarchy() ? "true" : "false";
  }
  if (q.starts_with("at:")) return Centre(SceneQuery::Find(q.substr(3)), "no object " + std::string(q.substr(3)));
  if (q.starts_with("where:")) {
    q.remove_prefix(6);
    size_t eq = q.find("==");
    if (eq == std::string_view::npos) return "error: where: needs Type.member == VALUE";
    auto trim = [](std::string_view s) {
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      return s;
    };
    std::string error;
    // "where:Tab.index == 2" is split into "Tab.index" and "2", with the blanks around them
    // dropped.
    Component* found = SceneQuery::FirstWhere(trim(q.substr(0, eq)), std::string(trim(q.substr(eq + 2))), error);
    return Centre(found ? found->gameObject() : nullptr, error);
  }
  return "error: no question " + std::string(q);
}

}  // namespace

int WebHost::Run(Options options) {
  TheGame = new Game(std::move(options));  // lives as long as the page
  TheGame->SetJournal(PreferenceStore::Journal::Rollback);
  StorageSync::SetHook([] { PageSync(); });
  if (!TheGame->Start()) {
    int status = TheGame->Finish();
    PageEnded(status);
    return status;
  }
  // 0 lets the browser set the frame rate; 1 unwinds this call's stack, so the game cannot be a
  // local here.
  emscripten_set_main_loop(RunFrame, 0, 1);  // never returns
  return 0;
}

}  // namespace tunas

extern "C" {

EMSCRIPTEN_KEEPALIVE void tunas_web_start() {
  // Does nothing if the page calls before the game exists.
  if (tunas::TheGame) tunas::TheGame->SetHeld(false);
}

EMSCRIPTEN_KEEPALIVE void tunas_web_back() { tunas::SdlApp::PushBackKey(); }

EMSCRIPTEN_KEEPALIVE const char* tunas_web_probe(const char* question) {
  // Static so that the returned pointer outlives the call; the next probe overwrites it, so the
  // page must copy the text first.
  static std::string answer;
  answer = tunas::Answer(question ? question : "");
  return answer.c_str();
}
}
