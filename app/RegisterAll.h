// Registers every component type, record, enum and asset type of the engine and the game, in
// one visible order, and installs the engine's per-frame systems.
#pragma once

namespace tunas {

class Engine;
class Registry;

void RegisterAll(Registry& registry);
void InstallSystems(Engine& engine);

}  // namespace tunas
