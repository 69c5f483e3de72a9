// The game's component types, for the scene data loader.
#pragma once

namespace bloom {

class ComponentRegistry;

// Adds every component type scene data may name, with the operations designers
// bind in event lists (buttons, animation events, collision rules).
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace bloom
