#include "StackObjectCollector.h"

namespace bloom {

void StackObjectCollector::OnTriggerEnter(Collider& /*other*/) {}

}  // namespace bloom
