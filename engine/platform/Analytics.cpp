/*
 * Funnels the four public calls through one Report, which calls Send even when Observe is off.
 */
#include "Analytics.h"

#include <string>

#include "../core/Observe.h"

namespace bloom {

void Analytics::Report(const AnalyticsEvent& event) {
    if (Observe::Enabled()) Observe::Emit("analytics", "", event.name, event.level ? std::to_string(*event.level) : "");
    Send(event);
}

}  // namespace bloom
