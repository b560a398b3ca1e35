/*
 * Maps a category and a counter name to an enum value once, then reads that counter live on
 * request. A recorder stores nothing but the enum value, so Valid and LastValue each take a fresh
 * reading, and two calls in a row may differ. Names are matched exactly and within their own
 * category; an unmatched one leaves None, which reads as no value.
 */
#include "engine/app/ProfilerRecorder.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The first two fields of statm are the total and resident sizes in pages, so the second is
// multiplied by the page size: 2560 pages of 4096 bytes are 10485760 bytes.
std::optional<long long> ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return std::nullopt;
    long long size = 0, resident = 0;
    const bool read = std::fscanf(file, "%lld %lld", &size, &resident) == 2;
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    if (!read || page <= 0)
        return std::nullopt;
    return resident * page;
}

std::optional<long long> HeapReservedBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 came with glibc 2.33, hence the guard. arena counts the heap not obtained through
    // mmap and hblkhd the mmapped blocks, so the sum covers both.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.arena + info.hblkhd);
#else
    return std::nullopt;
#endif
}

}  // namespace

ProfilerRecorder ProfilerRecorder::StartNew(ProfilerCategory category, std::string_view counter,
                                            int /*capacity*/) {
    static constexpr std::pair<std::string_view, Counter> kRender[] = {
        {"Draw Calls Count", Counter::DrawCalls},
        {"Vertices Count", Counter::Vertices},
        {"Triangles Count", Counter::Triangles},
    };
    static constexpr std::pair<std::string_view, Counter> kMemory[] = {
        {"System Used Memory", Counter::SystemMemory},
        {"GC Reserved Memory", Counter::HeapReserved},
    };
    static constexpr std::pair<std::string_view, Counter> kInternal[] = {
        {"Main Thread", Counter::MainThread},
    };
    // A generic lambda because the three tables are arrays of different lengths, and so of
    // different types.
    auto find = [&](const auto& table) {
        for (const auto& [name, value] : table) {
            if (name == counter)
                return value;
        }
        return Counter::None;
    };
    ProfilerRecorder recorder;
    switch (category) {
        case ProfilerCategory::Render:
            recorder.counter_ = find(kRender);
            break;
        case ProfilerCategory::Memory:
            recorder.counter_ = find(kMemory);
            break;
        case ProfilerCategory::Internal:
            recorder.counter_ = find(kInternal);
            break;
    }
    return recorder;
}

std::optional<long long> ProfilerRecorder::Read() const {
    const Renderer* renderer = Renderer::Current();
    switch (counter_) {
        case Counter::None:
            return std::nullopt;
        case Counter::DrawCalls:
            if (renderer)
                return renderer->lastFrameStats().drawCalls;
            return std::nullopt;
        case Counter::Vertices:
            if (renderer)
                return renderer->lastFrameStats().vertices;
            return std::nullopt;
        case Counter::Triangles:
            if (renderer)
                return renderer->lastFrameStats().triangles;
            return std::nullopt;
        case Counter::SystemMemory:
            return ResidentBytes();
        case Counter::HeapReserved:
            return HeapReservedBytes();
        case Counter::MainThread:
            // Seconds to nanoseconds: a frame of 0.016 s reads as about 16000000.
            return static_cast<long long>(Time::unscaledDeltaTime() * 1e9);
    }
    return std::nullopt;
}

bool ProfilerRecorder::Valid() const {
    return Read().has_value();
}

// A 0 can be a real reading or a missing one; only Valid tells them apart.
long long ProfilerRecorder::LastValue() const {
    return Read().value_or(0);
}

}  // namespace engine
