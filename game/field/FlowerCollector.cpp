#include "FlowerCollector.h"

namespace bloom {

void FlowerCollector::OnTriggerEnter(Collider& /*other*/) {}

void FlowerCollector::CollectFlower(GameObject& /*go*/) {}

}  // namespace bloom
