#include "FlowerTrigger.h"

namespace bloom {

void FlowerTrigger::OnTriggerEnter(Collider& /*other*/) {}

void FlowerTrigger::OnTriggerExit(Collider& /*other*/) {}

void FlowerTrigger::PlaceFlower(Transform& /*placement*/) {}

void FlowerTrigger::OpenFlower(Flower* /*flower*/, bool /*isOpen*/) {}

}  // namespace bloom
