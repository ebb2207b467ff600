/*
 * Keeps one process-wide pointer to the registry; it is borrowed and never deleted here.
 */
#include "platform/core/Reflection.h"

namespace tunas {
namespace {
const Reflection* installed = nullptr;
}  // namespace

void Reflection::Install(const Reflection* reflection) { installed = reflection; }
const Reflection* Reflection::Get() { return installed; }

}  // namespace tunas
