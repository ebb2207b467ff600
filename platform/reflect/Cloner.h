// Copies a game object with its components (through their registered fields) and children.
// References that pointed inside the original point at the matching parts of the copy.
#pragma once
#include <functional>
#include <memory>

namespace tunas {

class GameObject;
class RefBase;
class TypeDesc;

class Cloner {
 public:
  static std::unique_ptr<GameObject> Clone(const GameObject& original);
  // Calls f on every handle inside a value of type `desc` (refs, records, arrays, events).
  static void VisitRefs(const TypeDesc& desc, void* value, const std::function<void(RefBase&)>& f);
};

}  // namespace tunas
