#include "platform/colouring/LineConfig.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void LineConfig::Register(Registry& reg) {
  reg.record<Brush>("Brush").field<&Brush::name>("name");
  reg.component<LineConfig>("LineConfig")
      .field<&LineConfig::brush>("brush")
      .field<&LineConfig::scale>("scale")
      .field<&LineConfig::colour>("colour");
}

}  // namespace tunas
