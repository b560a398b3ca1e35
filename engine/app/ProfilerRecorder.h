#pragma once
// The engine's profiler counters, read by name as diagnostics overlays do:
//
//   ProfilerRecorder draws = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Draw Calls
//   Count"); if (draws.Valid()) text += fmt::format("Draw Calls: {}", draws.LastValue());
//   draws.Dispose();
//
// Counters of this build:
//   render    "Draw Calls Count", "Vertices Count", "Triangles Count": the last presented frame
//             of the current world's renderer (see RenderStats)
//   memory    "System Used Memory": the process's resident memory, in bytes (Linux)
//             "GC Reserved Memory": what the allocator holds from the system, in bytes (glibc);
//             there is no garbage collector, so the heap stands in for its reserve
//   internal  "Main Thread": the last frame's real duration, in nanoseconds
// A counter that this build or this machine lacks ("SetPass Calls Count": there are no shader
// passes) gives a recorder that is not valid; so does a render counter without a renderer.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ProfilerCategory { Render, Memory, Internal };

class ProfilerRecorder {
public:
    ProfilerRecorder() = default;
    // `capacity` samples are asked for; this build keeps the last one.
    static ProfilerRecorder StartNew(ProfilerCategory category, std::string_view counter,
                                     int capacity = 1);

    bool Valid() const;
    long long LastValue() const;  // 0 when not valid
    void Dispose() { counter_ = Counter::None; }

private:
    enum class Counter {
        None,
        DrawCalls,
        Vertices,
        Triangles,
        SystemMemory,
        HeapReserved,
        MainThread
    };
    std::optional<long long> Read() const;

    Counter counter_ = Counter::None;
};

}  // namespace engine
