// Shows and hides objects, every frame, by whether a preference key exists (a first-run hint that goes once
// the key is written, a button that appears once there is something stored).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class HasKeepbooks : public Component {
 public:
  static void Register(Registry& reg);

  std::string keepbookName;
  std::vector<Ref<GameObject>> haveKeepbookNameSetActiveTrue;
  std::vector<Ref<GameObject>> haveKeepbookNameSetActiveFalse;
  std::vector<Ref<GameObject>> noKeepbookNameSetActiveTrue;
  std::vector<Ref<GameObject>> noKeepbookNameSetActiveFalse;

  void Update() override;
};

}  // namespace tunas
