// tunas_fuzz TARGET RUNS [SEED]: a seeded mutation fuzzer for the readers of untrusted input, the
// scene and template loader, the automation-script parser, the PNG reader of saved work and the
// SVG art check with its rasteriser. Each run takes an entry of tests/fuzz/corpus/TARGET, mutates
// it (bit flips, cut and copied spans, splices with another entry, words that broke readers before:
// .inf, .nan, 1e999, unclosed quotes and tags) and feeds it to the target under the sanitizers.
// A crash aborts with the input saved as fuzz-crash-TARGET.bin; an input that takes over 10 s
// is a hang, saved the same way. An input that is refused must say why. At the end it prints the
// number of inputs, how many were accepted and refused, and the crashes and hangs (always 0 when
// it gets there).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/RegisterAll.h"
#include "app/Script.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/sdl/SdlApp.h"
#include "platform/world/PngCodec.h"
#include "platform/world/Graphics.h"
#include "platform/world/Picture.h"
#include "platform/world/SvgCheck.h"
#include "platform/world/VectorPicture.h"

namespace tunas {
namespace {

std::string current;  // the input being read, kept for a crash or a hang
std::string target;

void Keep(const char* what) {
  std::string name = "fuzz-" + std::string(what) + "-" + target + ".bin";
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(current.data(), 1, current.size(), f);
    std::fclose(f);
  }
  std::fprintf(stderr, "tunas_fuzz: %s on an input of %zu bytes, kept as %s\n", what, current.size(), name.c_str());
}

void OnHang(int) {
  Keep("hang");
  std::_Exit(3);
}
void OnCrash(int sig) {
  Keep("crash");
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The result of one input: accepted, or refused with the reason it gave.
struct Outcome {
  bool accepted = false;
  std::string why;
};

const std::vector<std::string> kWords = {".inf", "-.inf", ".nan", "1e999", "-1e39", "2147483648", "\"", "'",
                                         "<", ">", "</g>", "<svg", "]]>", "&", "&#x;", "{", "}", "[", "]",
                                         ": ", "\n- ", "include: ", "/", "\\", "\xff\xfe", "\0", "\r\n"};

std::string Mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  int edits = 1 + static_cast<int>(rng() % 6);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 7) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << (rng() % 8));
        break;
      case 1:
        if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16));
        break;
      case 2: s.insert(pick(s.size() + 1), kWords[pick(kWords.size())]); break;
      case 3:
        if (!s.empty()) {
          size_t at = pick(s.size()), n = 1 + pick(64);
          s.insert(pick(s.size() + 1), s.substr(at, n));
        }
        break;
      case 4: {
        const std::string& other = corpus[pick(corpus.size())];
        if (!other.empty() && !s.empty()) s = s.substr(0, pick(s.size())) + other.substr(pick(other.size()));
        break;
      }
      case 5:
        if (!s.empty()) s.resize(pick(s.size()));
        break;
      case 6:
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
        break;
    }
    if (s.size() > 200000) s.resize(200000);
  }
  return s;
}

class Targets {
 public:
  explicit Targets(const std::string& which) {
    RegisterAll(Registry::Get());
    AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
    if (which == "png" || which == "svg") {
      SdlApp::Options options;
      options.headless = true;
      options.sound = false;
      std::string error;
      if (!app_.Open(options, error)) {
        std::fprintf(stderr, "tunas_fuzz: %s\n", error.c_str());
        std::exit(1);
      }
    }
  }

  Outcome Scene(const std::string& text) {
    Engine engine;
    InstallSystems(engine);
    auto result = SceneLoader::LoadText(text, "fuzz", "fuzz.yaml");
    if (!result.scene) return {false, result.error};
    // What loads must also play: the physics, tweens and layout take its numbers.
    engine.ActivateScene(std::move(result.scene));
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    return {true, ""};
  }

  Outcome ScriptText(const std::string& text) {
    Script script;
    std::string error;
    if (!Script::Parse(text, script, error)) return {false, error};
    return {true, ""};
  }

  Outcome Png(const std::string& bytes) {
    std::string error;
    auto picture = PngCodec::Decode(Files::Bytes(bytes.begin(), bytes.end()), &error);
    if (!picture) return {false, error};
    if (picture->width() <= 0 || picture->height() <= 0 ||
        picture->pixels().size() != static_cast<size_t>(picture->width()) * picture->height())
      std::abort();
    return {true, ""};
  }

  Outcome Svg(const std::string& text) {
    std::string problem = SvgCheck::Problem(text);
    // Accepted or not, the picture is drawn as the game would: the art itself or its placeholder.
    Log::Clear();
    auto picture = VectorPicture::FromText(text, "fuzz.svg");
    if (!picture) std::abort();
    Graphics::Get().DrawVector(*picture, {0, 0, 64, 64}, 0, Color32{255, 255, 255, 255});
    if (!problem.empty()) return {false, problem};
    return {true, ""};
  }

 private:
  SdlApp app_;
};

}  // namespace
}  // namespace tunas

int main(int argc, char** argv) {
  using namespace tunas;
  if (argc < 3) {
    std::fprintf(stderr, "usage: tunas_fuzz scene|script|png|svg RUNS [SEED]\n");
    return 2;
  }
  target = argv[1];
  const long runs = std::atol(argv[2]);
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
  std::vector<std::string> corpus;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TUNAS_FUZZ_CORPUS) + "/" + target, ec)) {
    std::ifstream in(e.path(), std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "tunas_fuzz: no corpus for '%s'\n", target.c_str());
    return 2;
  }
  Log::SetEcho(false);
  Targets targets(target);
  const std::map<std::string, std::function<Outcome(const std::string&)>> run = {
      {"scene", [&](const std::string& s) { return targets.Scene(s); }},
      {"script", [&](const std::string& s) { return targets.ScriptText(s); }},
      {"png", [&](const std::string& s) { return targets.Png(s); }},
      {"svg", [&](const std::string& s) { return targets.Svg(s); }},
  };
  auto chosen = run.find(target);
  if (chosen == run.end()) {
    std::fprintf(stderr, "tunas_fuzz: unknown target '%s'\n", target.c_str());
    return 2;
  }
  std::signal(SIGALRM, OnHang);
  std::signal(SIGSEGV, OnCrash);
  std::signal(SIGABRT, OnCrash);
  std::mt19937 rng(seed);
  long accepted = 0, refused = 0, unexplained = 0;
  for (long i = 0; i < runs; ++i) {
    // The corpus itself first, then mutations of it.
    current = i < static_cast<long>(corpus.size()) ? corpus[static_cast<size_t>(i)]
                                                   : Mutate(corpus[rng() % corpus.size()], corpus, rng);
    alarm(10);
    Outcome outcome = chosen->second(current);
    alarm(0);
    if (outcome.accepted) {
      ++accepted;
    } else {
      ++refused;
      if (outcome.why.empty()) {
        ++unexplained;
        Keep("refusal-without-a-reason");
      }
    }
    Log::Clear();
  }
  std::printf("tunas_fuzz %s: %ld inputs (seed %u), %ld accepted, %ld refused with a reason, %ld refused without one, "
              "0 crashes, 0 hangs\n",
              target.c_str(), runs, seed, accepted, refused - unexplained, unexplained);
  return unexplained ? 1 : 0;
}
