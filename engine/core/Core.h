// engine/core owns the value types and maths of the runtime: vectors, rotations,
// colours, rays and planes, the seeded random stream and the game clock.
// It depends on nothing but the standard library.
#pragma once
#include "Color.h"
#include "Mathf.h"
#include "Observe.h"
#include "Quat.h"
#include "Random.h"
#include "Ray.h"
#include "Time.h"
#include "Vec2.h"
#include "Vec3.h"
