// Sets the active flag of every object of a scene-given list; entries whose object is gone are skipped.
#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace tunas {

class GameObject;

class ActiveList {
 public:
  static void SetAll(const std::vector<Ref<GameObject>>& objects, bool value);
};

}  // namespace tunas
