/*
 * Builds the one shared Screen on the first call to Current.
 */
#include "Screen.h"

namespace bloom {

Screen& Screen::Current() {
    static Screen screen;
    return screen;
}

}  // namespace bloom
