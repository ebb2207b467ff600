/*
 * Changes the current brush, stores the choice, and registers the tool's fields for reflection.
 */
#include "platform/colouring/LineConfig.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void LineConfig::SelectBrush(const std::string& name) {
  brush.name = name;
  // The object's name is the key, so objects of the same name share one stored brush.
  PreferenceStore::SetString(gameObject()->name, name);
}

void LineConfig::Register(Registry& reg) {
  reg.record<Brush>("Brush").field<&Brush::name>("name");
  reg.component<LineConfig>("LineConfig")
      .field<&LineConfig::brush>("brush")
      .field<&LineConfig::scale>("scale")
      .field<&LineConfig::colour>("colour")
      .op<&LineConfig::SelectBrush>("SelectBrush");
}

}  // namespace tunas
