/*
 * Passes each report synchronously to one global sink as views of the caller's text, which a sink
 * must copy to keep.
 */
#include "Observe.h"

namespace bloom::Observe {

namespace {
ObserverSink* g_sink = nullptr;
}

void SetSink(ObserverSink* sink) { g_sink = sink; }

bool Enabled() { return g_sink != nullptr; }

void Emit(std::string_view kind, std::string_view object, std::string_view name, std::string_view value) {
    if (g_sink) g_sink->OnObserved({kind, object, name, value});
}

}  // namespace bloom::Observe
