/*
 * Switches a list of objects in list order, testing each reference just before its use.
 */
#include "prompts/ActiveList.h"

#include "platform/core/GameObject.h"

namespace tunas {

void ActiveList::SetAll(const std::vector<Ref<GameObject>>& objects, bool value) {
  for (auto& go : objects)
    if (go) go->SetActive(value);
}

}  // namespace tunas
