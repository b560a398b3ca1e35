#pragma once

// Static facade over the current World's clock. The clock advances only in World::Step, by the
// real frame time it is given, so a test that steps the world with fixed deltas sees exactly
// those times.
//
// deltaTime is the real frame time capped at maximumDeltaTime, times timeScale; game time
// accumulates it, and FixedUpdate runs once per fixedDeltaTime of game time that has come due
// (so at most maximumDeltaTime / fixedDeltaTime steps a frame). Inside FixedUpdate, deltaTime
// and time answer with the fixed step and the fixed clock.

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();  // the real frame time, uncapped
    // The real frame time whether or not the game is suspended (World.h): the platform's own
    // clock, for what runs while the game stands still (a full-screen ad's countdown).
    static float realDeltaTime();
    static float time();          // game seconds since the world started
    static float unscaledTime();  // real seconds, as of this frame's start
    static float realtimeSinceStartup();
    static float fixedTime();
    static int frameCount();  // 1 during the first frame
    static bool inFixedTimeStep();

    static float timeScale();
    static void SetTimeScale(float scale);  // a negative scale is logged and taken as 0
    static float fixedDeltaTime();          // 0.02
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();  // 1/3 s
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
