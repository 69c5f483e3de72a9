/*
 * Forwards each key query to the input service of the scene passed in, looked up again on every
 * call, so nothing is cached here.
 */
#include "InputHelper.h"

#include <stdexcept>

#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"

namespace bloom {

namespace {
const Input& InputOf(const Scene& scene) {
    const Input* input = scene.Service<Input>();
    // Throwing here lets the three queries use the reference without a null check.
    if (!input) throw std::logic_error("InputHelper: the scene has no input");
    return *input;
}
}  // namespace

bool InputHelper::GetKey(const Scene& scene, int key) { return InputOf(scene).GetKey(key); }
bool InputHelper::GetKeyDown(const Scene& scene, int key) { return InputOf(scene).GetKeyDown(key); }
bool InputHelper::GetKeyUp(const Scene& scene, int key) { return InputOf(scene).GetKeyUp(key); }

}  // namespace bloom
