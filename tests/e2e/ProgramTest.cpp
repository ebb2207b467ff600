// The `tunas` program itself, run as a child process: its exit status and its one-line messages
// for bad options, missing content, a missing display and bad or failing scripts, and a script
// that plays a small made-up game through the real frame loop, store and screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tunas::test {
namespace {

namespace fs = std::filesystem;

// start: a title and a button that opens second; second: the back key quits.
constexpr const char* kBuild = R"(scenes:
  - { name: start, file: scenes/start.yaml }
  - { name: second, file: scenes/second.yaml }
)";
constexpr const char* kStart = R"(objects:
  - name: Main Camera
    components: { Camera: {} }
  - name: Nav
    components: { LoadScene: {} }
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Title
        rect: { sizeDelta: [600, 100], anchoredPosition: [0, 200] }
        components: { Text: { text: Selamat datang } }
      - name: BtnNext
        rect: { sizeDelta: [200, 120] }
        components:
          Image: { color: "#3080ff" }
          Button: { onClick: [ { target: /Nav, call: LoadScene.GoToScene, arg: second } ] }
)";
constexpr const char* kSecond = R"(objects:
  - name: Main Camera
    components: { Camera: {} }
  - name: Nav
    components: { BackButton: { quitApplication: true } }
)";

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    std::string pattern = (fs::temp_directory_path() / "tunas-program-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "content" / "scenes");
    Write(root / "content" / "build.yaml", kBuild);
    Write(root / "content" / "scenes" / "start.yaml", kStart);
    Write(root / "content" / "scenes" / "second.yaml", kSecond);
  }
  ~ProgramTest() override { fs::remove_all(root); }

  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  // Runs tunas with these arguments (already quoted for the shell), from `cwd`.
  Outcome Tunas(const std::string& args, const std::string& env = "", const fs::path& cwd = {}) {
    std::string command = "cd '" + (cwd.empty() ? root : cwd).string() + "' && " + env + " '" TUNAS_BINARY "' " +
                          args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
  }
  // Plays a script headless on the made-up content, with the store in root/data.
  Outcome Play(const std::string& script, const std::string& more = "") {
    Write(root / "test.script", script);
    return Tunas("--headless --content-dir content --data-dir data --screenshot-dir shots --script test.script " + more);
  }

  // Plays a script in a window under Xvfb on the made-up content. X itself runs without the
  // sanitizer's preloads, the game with them; `outside` is set for xvfb-run, `inside` for the game.
  // D-Bus, which SDL talks to under X, keeps a block to the end: not the game's leak.
  Outcome Windowed(const std::string& script, const std::string& outside, const std::string& inside,
                   const std::string& more = "") {
    Write(root / "test.script", script);
    return Tunas("--content-dir content --data-dir data --script test.script " + more,
                 "P=\"${LD_PRELOAD:-}\"; " + outside + " LD_PRELOAD= xvfb-run -a env -u SDL_VIDEODRIVER " + inside +
                     " LD_PRELOAD=\"$P\" ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"");
  }

  static std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
  }

  fs::path root;
};

TEST_F(ProgramTest, AScriptPlaysTheGameAndEndsWhenTheGameQuits) {
  Outcome run = Play(
      "# the title, a stored value, a picture, a tap to the next scene, the back key\n"
      "expect-scene start\n"
      "expect-text /Canvas/Title \"Selamat datang\"\n"
      "set-pref best int 7\n"
      "screenshot menu/first\n"
      "tap-bound LoadScene.GoToScene\n"
      "wait 0.1\n"
      "expect-scene second\n"
      "key escape\n"
      "wait 1\n"
      "expect-scene the game has quit, so this line never runs\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Application.Quit"), std::string::npos) << run.output;

  std::ifstream png(root / "shots" / "menu" / "first.png", std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "the screenshot is a PNG file";

  // The store is on disk: the next run finds the value.
  Outcome again = Play("expect-pref best 7\nexpect-scene second", "--scene second");
  EXPECT_EQ(again.status, 0) << again.output;
}

TEST_F(ProgramTest, AFailingExpectationExitsTwoNamingItsLine) {
  Outcome run = Play("# greet\nexpect-scene start\nexpect-text /Canvas/Title Selamat pagi\nexpect-scene start\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(LastLine(run.output),
            "script line 3: expect-text: expected '/Canvas/Title' to show 'Selamat pagi', found 'Selamat datang'");

  run = Play("wait 0.1\ntap /Canvas/Nope\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(LastLine(run.output), "script line 2: tap: no object at '/Canvas/Nope' in scene 'start'");
}

TEST_F(ProgramTest, ABadScriptIsRefusedBeforeAnythingOpens) {
  Outcome run = Play("wait 1\ntapp /Canvas/BtnNext\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "script line 2: unknown command 'tapp'\n");
  run = Tunas("--headless --content-dir content --script missing.script");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "script: cannot read 'missing.script'\n");
}

TEST_F(ProgramTest, RefusalsAreOneLine) {
  struct Case {
    std::string args;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"--bogus", 2, "tunas: unknown option '--bogus' (tunas --help lists them)\n"},
      {"--headless --seed many", 2, "tunas: --seed takes a whole number from 0 to 4294967295, not 'many'\n"},
      {"--headless --content-dir nowhere", 1, "tunas: no content in 'nowhere' (it has no build.yaml)\n"},
  };
  for (const Case& c : cases) {
    Outcome run = Tunas(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.output, c.output);
  }
  Outcome run = Tunas("--headless --content-dir content --data-dir data --scene nowhere");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LastLine(run.output), "tunas: cannot start scene 'nowhere'");
}

TEST_F(ProgramTest, WithoutADisplayAWindowIsRefusedWithOneLine) {
  fs::create_directories(root / "runtime");
  fs::permissions(root / "runtime", fs::perms::owner_all);
  const std::string environments[] = {
      // Without a runtime folder too: no display library gets to print its own complaint first.
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
      // A display nobody serves is found out only once SDL's video starts, when the first
      // scene's files are already being read on a thread of their own. D-Bus, which SDL talks
      // to on the way, keeps a block to the end: not the game's leak.
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 XDG_RUNTIME_DIR='" + (root / "runtime").string() +
          "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"",
  };
  for (const std::string& env : environments) {
    Outcome run = Tunas("--content-dir content --data-dir data", env);
    EXPECT_EQ(run.status, 1) << env;
    EXPECT_EQ(run.output.rfind("tunas: no display to open a window on", 0), 0u) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << "says how to play without one";
    EXPECT_FALSE(fs::exists(root / "data")) << "nothing is stored when the game cannot start";
  }
}

// ALSA prints lines of its own when there is no sound device; the game's one line is enough.
TEST_F(ProgramTest, WithoutASoundDeviceTheGameSaysSoInOneLine) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Outcome run =
      Windowed("wait 0.1\nquit\n", "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device", "SDL_RENDER_DRIVER=software");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Audio: cannot open the sound device"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("; playing without sound\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
}

// In a window on X, the first frame is shown drawn in software while the GL renderer is still
// made; the game then plays on with the renderer.
TEST_F(ProgramTest, InAWindowTheFirstFrameIsShownBeforeTheRendererIsReady) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Outcome run = Windowed("wait 0.2\nscreenshot later\nquit\n", "SDL_AUDIODRIVER=dummy", "-u SDL_RENDER_DRIVER",
                         "--screenshot-dir shots");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("tunas: first frame drawn in software "), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(root / "shots" / "later.png")) << run.output;
}

TEST_F(ProgramTest, HelpListsTheOptionsAndTheScriptCommands) {
  Outcome run = Tunas("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"--headless", "--content-dir DIR", "tap-where Component.field == VALUE", "expect-pref KEY VALUE"})
    EXPECT_NE(run.output.find(word), std::string::npos) << word;
}

// From any working folder, the program finds the content it was built with and its assets.
TEST_F(ProgramTest, TheBuiltProgramFindsTheGameFromAnyFolder) {
  Write(root / "test.script", "expect-scene preloader\nexpect-text /Canvas/Tagline Jom main dan belajar!\nquit\n");
  Outcome run = Tunas("--headless --data-dir data --script test.script", "", root);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tunas::test
