// bloomrun: plays the game. Until the game is wired in, runs an empty scene headless.
#include <cstdio>

#include "engine/Runtime.h"

int main() {
    bloom::Runtime runtime;
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
    std::printf("bloomrun: empty scene ran %ld frames headless (the game is not wired in yet)\n",
                bloom::Time::Now().frameCount);
    return 0;
}
