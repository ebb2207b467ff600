/*
 * Keeps a single handle to the provider and casts it back to CardVoices at each request, so
 * Current can return null.
 */
#include "audio/CardVoices.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {
namespace {
Ref<Component>& Provider() {
  static Ref<Component> provider;
  return provider;
}
}  // namespace

void CardVoices::Provide(Component& provider) { Provider() = &provider; }

const CardVoices* CardVoices::Current() { return dynamic_cast<const CardVoices*>(Provider().get()); }

}  // namespace tunas
