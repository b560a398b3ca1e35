#pragma once

// A fixture with a World that the test steps at 60 frames a second.

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine::test {

inline constexpr float kFrame = 1 / 60.0f;

class WorldTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }

    World world;
};

}  // namespace engine::test
