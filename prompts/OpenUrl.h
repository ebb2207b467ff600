// The plain link button: opens a link in the browser, but only through the grown-up check, as every link a
// child can reach must.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class ParentGate;
class Registry;

class OpenUrl : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ParentGate> parentGate;  // without it no link opens

  void OpenURL(std::string url);
};

}  // namespace tunas
