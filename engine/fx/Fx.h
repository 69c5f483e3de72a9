// engine/fx owns what the renderer draws in the world besides text: meshes
// with vertex colours and the shared primitive meshes, mesh renderers with
// their own material instance, and particle systems simulated on the CPU so
// that their state is real and testable. It draws nothing itself.
#pragma once
#include "Material.h"
#include "Mesh.h"
#include "MeshRenderer.h"
#include "ParticleSystem.h"
