#pragma once

// A sound decoded into PCM at the mixer's format, ready to play as a sound effect.
//
// Clips are values that share one immutable buffer, so the catalogue, a screen and the mixer can
// all hold the same clip cheaply; the buffer is freed with the last copy. A clip is made while the
// audio manager is installed (decoding converts to the mixer's format). Without a mixer at all
// (the silent fallback) a clip keeps its name and length but no samples.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip() = default;  // empty: plays nothing

    // Decodes a WAV or OGG file. Empty, with a log line naming the file, when it cannot be read.
    static AudioClip Load(const std::string& path);
    // Mono 16-bit samples at `sampleRate`, converted to the mixer's format.
    static AudioClip FromPcm(std::span<const int16_t> samples, int sampleRate, std::string name);

    bool empty() const { return seconds_ <= 0; }
    float length() const { return seconds_; }  // seconds
    const std::string& name() const { return name_; }
    // The mixer's chunk, or null (empty clip, or no mixer).
    Mix_Chunk* chunk() const { return chunk_.get(); }

private:
    AudioClip(std::shared_ptr<Mix_Chunk> chunk, float seconds, std::string name);

    std::shared_ptr<Mix_Chunk> chunk_;
    float seconds_ = 0;
    std::string name_;
};

}  // namespace engine
