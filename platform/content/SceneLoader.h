// Builds scenes and templates from YAML files. An object is
//
//   - name: BtnNext
//     tag: Untagged            # optional
//     active: true             # optional
//     position: [0, 0, 0]      # local; or `rect: {...}` for a RectTransform
//     rotation: [0, 0, 90]     # Euler degrees
//     scale: [1, 1, 1]
//     components:
//       - Button: { onClick: [ { target: /Canvas/Card, call: GameManager.Next } ] }
//     children: [ ... ]
//
// A scene file has `objects: [...]`; a template file is one object. References are paths
// ("/Canvas/BtnNext" from the scene root, "Card/Label" from the template root), `template:NAME`,
// or assets (`voice:ayam`). `include: data/huruf.yaml` in place of a value pulls that file in.
// A load fails whole, with "FILE:LINE: message" naming the bad word.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace tunas {

class GameObject;

class SceneLoader {
 public:
  struct Result {
    std::unique_ptr<Scene> scene;
    std::string error;  // "FILE:LINE: message" when scene is null
  };
  // `file` is relative to the content folder (or absolute).
  static Result LoadFile(const std::string& file, std::string name, int buildIndex = -1);
  static Result LoadText(const std::string& yaml, std::string name = "inline", std::string label = "<inline>");
  // The template root, loaded once into the engine's template library; nullptr and error if not.
  static GameObject* LoadTemplate(const std::string& name, std::string& error);
  // content/build.yaml: `scenes: [ { name: home, file: scenes/home.yaml }, ... ]`.
  static std::vector<BuildEntry> LoadBuildList(std::string& error);
  // Gives the engine the build list and this loader as its scene source.
  static bool Install(Engine& engine, std::string& error);
  // Starts parsing the build list, the file of the build-list scene `scene` (empty: the first)
  // and the files and templates it names, on a thread of their own; the next loads take what
  // it parsed instead of parsing again (waiting for it if they come first), until a scene has
  // loaded. For the first scene, while the window opens. The content folder must not change
  // meanwhile.
  static void ParseAhead(const std::string& scene);
  // Waits for what ParseAhead started. Whoever started it calls this before leaving: once `main`
  // has returned, the parser's own statics may already be gone under a thread still using them.
  static void AwaitParseAhead();
};

}  // namespace tunas
