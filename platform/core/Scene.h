// A named screen: the root objects of one loaded scene file. The engine keeps the active scene
// and a persistent scene for objects kept across loads; a scene being built (or the template
// library) is not live, so its components do not run.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tunas {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  void SetIdentity(std::string name, int buildIndex) {
    name_ = std::move(name);
    buildIndex_ = buildIndex;
  }
  bool isLive() const { return live_; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  // "/Root/Child" or "Root/Child": the first object along those names.
  GameObject* FindByPath(std::string_view path) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Object;
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tunas
