#pragma once

// Speech synthesis: a text spoken by espeak-ng into an AudioClip (the country information screen
// says the country's name with it).
//
//   speech.SynthesizeAsync(config.CountryName, [](AudioClip clip) {
//       AudioManager::Current()->PlayClip(clip);
//   });
//
// espeak-ng is a process-wide library that is not thread-safe and cannot be started again once
// stopped, so one worker thread owns it from the first request to the end of the process; every
// synthesiser hands its texts to that thread. Results reach the main thread through the
// main-thread dispatcher, and clips are made there (in the mixer's format, so the audio manager
// should be installed). Without espeak-ng's data every text gives an empty clip, with one log
// line.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Liveness.h"

namespace engine {

class World;

class SpeechSynth {
public:
    static constexpr int kSampleRate = 22050;

    // Makes a new synthesiser a service of the world.
    static SpeechSynth& Install(World& world, std::string voice = "en");
    // The synthesiser of the current world, or null.
    static SpeechSynth* Current();

    explicit SpeechSynth(std::string voice = "en");
    // Requests still waiting, or spoken but not yet handed back, are dropped without a call back.
    ~SpeechSynth() = default;
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // The espeak-ng voice of the texts asked for from now on ("de", "pt-br").
    void SetVoice(std::string voice) { voice_ = std::move(voice); }
    const std::string& voice() const { return voice_; }

    // Blocks the caller until the worker has spoken the text (about 1.5 ms for a short name).
    AudioClip Synthesize(const std::string& text);
    // The worker speaks the text; `done` runs on the main thread during a later frame.
    void SynthesizeAsync(std::string text, std::function<void(AudioClip)> done);

    // Mono samples at kSampleRate; empty when espeak-ng is unavailable or the text is empty.
    std::vector<int16_t> SynthesizePcm(const std::string& text);

    // False once the worker found that espeak-ng cannot start.
    bool available() const;

private:
    std::string voice_;
    // Requests hold it weakly: once the synthesiser is gone they are dropped.
    LifeToken alive_;
};

}  // namespace engine
