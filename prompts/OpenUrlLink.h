// A link to an outside page (the maker's page, the store) behind the grown-up check: a button calls OpenURL
// with the link, the check opens, and only its pass opens the link in the browser. A wrong answer closes the
// check and shows the wrong-answer panel over its backdrop.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class ParentGate;
class Registry;

class OpenUrlLink : public Component {
 public:
  static void Register(Registry& reg);

  Ref<GameObject> panelParentGuardWrongAnswer;
  Ref<GameObject> panelParentGate;  // the check's panel
  Ref<GameObject> backdropParentGate;
  std::string urlLink;
  Ref<ParentGate> parentGate;  // the check itself; without it no link opens

  // Asks the check first: a link never opens straight from a child's tap.
  void OpenURL(std::string url);
  // Opens `urlLink` only with the check's pass in hand.
  void CorrectAnswerParentGate();
  void WrongAnswerParentGate();
};

}  // namespace tunas
