// The runtime's own component types, registered for scene data.
#pragma once
#include "ComponentRegistry.h"

namespace bloom {

// Adds every engine component type (colliders, renderers, UI, particles,
// animator, ...) and its designer-callable operations to `registry`.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace bloom
