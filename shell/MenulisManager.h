// Marks the writing book's menu scene; it has no behaviour of its own.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class MenulisManager : public Component {
 public:
  static void Register(Registry& reg);
};

}  // namespace tunas
