#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

struct MixerSpec {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    int bytesPerSecond() const { return frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8); }
};

// The open mixer's format; nothing when no mixer is open.
bool QuerySpec(MixerSpec& spec) {
    return Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels) != 0;
}

std::shared_ptr<Mix_Chunk> Own(Mix_Chunk* chunk) {
    return std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
}

}  // namespace

AudioClip::AudioClip(std::shared_ptr<Mix_Chunk> chunk, float seconds, std::string name)
    : chunk_(std::move(chunk)), seconds_(seconds), name_(std::move(name)) {}

AudioClip AudioClip::Load(const std::string& path) {
    MixerSpec spec;
    if (!QuerySpec(spec))
        return AudioClip({}, 0, path);
    const FileContents file = ReadFile(path);
    if (!file.ok()) {
        Log::Error("audio: cannot load the sound '{}': {}", path, file.error);
        return {};
    }
    // Decoded whole here, so the bytes may go when this returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(
        SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), /*freesrc=*/1);
    if (!chunk) {
        Log::Error("audio: cannot load the sound '{}': {}", path, Mix_GetError());
        return {};
    }
    return AudioClip(Own(chunk), static_cast<float>(chunk->alen) / spec.bytesPerSecond(), path);
}

AudioClip AudioClip::FromPcm(std::span<const int16_t> samples, int sampleRate, std::string name) {
    if (samples.empty() || sampleRate <= 0)
        return AudioClip({}, 0, std::move(name));
    const float seconds = static_cast<float>(samples.size()) / sampleRate;
    MixerSpec spec;
    if (!QuerySpec(spec))
        return AudioClip({}, seconds, std::move(name));

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate, spec.format, spec.channels,
                          spec.frequency) < 0) {
        Log::Error("audio: cannot convert '{}' to the mixer's format: {}", name, SDL_GetError());
        return {};
    }
    const int bytes = static_cast<int>(samples.size_bytes());
    cvt.len = bytes;
    // The chunk owns this buffer: Mix_FreeChunk releases it with SDL_free.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * cvt.len_mult));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (!cvt.buf || !chunk) {
        SDL_free(cvt.buf);
        SDL_free(chunk);
        Log::Error("audio: out of memory for the clip '{}'", name);
        return {};
    }
    std::memcpy(cvt.buf, samples.data(), static_cast<size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        SDL_free(chunk);
        Log::Error("audio: cannot convert '{}': {}", name, SDL_GetError());
        return {};
    }
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return AudioClip(Own(chunk), seconds, std::move(name));
}

}  // namespace engine
