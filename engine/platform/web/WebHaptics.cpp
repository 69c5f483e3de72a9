/*
 * Asks the page whether navigator.vibrate is a function, and plays a pulse by passing it a length
 * in milliseconds; anything thrown by that call is swallowed.
 */
#include "WebHaptics.h"

#include <emscripten.h>

namespace bloom {

namespace {
// clang-format off
EM_JS(int, bloom_can_vibrate, (), { return typeof navigator !== "undefined" && typeof navigator.vibrate === "function"; });
EM_JS(void, bloom_vibrate, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });
// clang-format on
}  // namespace

bool WebHaptics::IsSupported() const { return bloom_can_vibrate() != 0; }

void WebHaptics::Play(HapticPulse pulse) { bloom_vibrate(pulse == HapticPulse::Light ? 15 : 35); }

}  // namespace bloom
