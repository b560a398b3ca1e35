#include "engine/audio/AudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixerVolume(bool mute, float volume) {
    return mute ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

AudioManager& AudioManager::Install(World& world) {
    auto manager = std::make_unique<AudioManager>();
    AudioManager& ref = *manager;
    world.SetService<AudioManager>(std::move(manager));
    // Effects registered for later: one a frame, once the first frame is on the screen.
    world.AddHook(FramePhase::EndOfFrame, 0, [] {
        AudioManager* audio = Current();
        if (audio && audio->waitingSfx() > 0 && StartupClock::firstFrameWasShown())
            audio->DecodeWaitingSfx();
    });
    return ref;
}

AudioManager* AudioManager::Current() {
    World* world = World::Current();
    return world ? world->GetService<AudioManager>() : nullptr;
}

AudioManager::AudioManager() {
    if (OpenMixer()) {
        const char* driver = SDL_GetCurrentAudioDriver();
        backend_ = driver && std::string_view(driver) == "dummy" ? Backend::Dummy : Backend::Device;
    } else {
        Log::Warn("audio: no sound device ({}); using the dummy driver", SDL_GetError());
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (OpenMixer()) {
            backend_ = Backend::Dummy;
        } else {
            Log::Error("audio: not even the dummy driver opens ({}); sound is off", SDL_GetError());
            return;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    ApplySfxVolume();
    ApplyMusicVolume();
}

AudioManager::~AudioManager() {
    if (backend_ == Backend::Silent)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, track] : music_) Mix_FreeMusic(track.music);
    // Chunks still held by clips elsewhere are freed later; the mixer allows that once closed.
    sfx_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioManager::RegisterSfxLater(int id, const std::string& path) {
    std::erase_if(waitingSfx_, [id](const auto& waiting) { return waiting.first == id; });
    sfx_.erase(id);
    waitingSfx_.emplace_back(id, path);
}

bool AudioManager::DecodeWaitingSfx() {
    if (waitingSfx_.empty())
        return false;
    auto [id, path] = std::move(waitingSfx_.front());
    waitingSfx_.erase(waitingSfx_.begin());
    RegisterSfx(id, path);
    return true;
}

bool AudioManager::RegisterSfx(int id, const std::string& path) {
    std::erase_if(waitingSfx_, [id](const auto& waiting) { return waiting.first == id; });
    AudioClip clip = AudioClip::Load(path);
    const bool ok = backend_ == Backend::Silent || !clip.empty();
    sfx_.insert_or_assign(id, ok ? std::move(clip) : AudioClip());
    return ok;
}

bool AudioManager::RegisterMusic(int id, const std::string& path) {
    if (id == currentMusic_)
        StopMusic();
    if (auto old = music_.find(id); old != music_.end()) {
        if (old->second.music)
            Mix_FreeMusic(old->second.music);
        music_.erase(old);
    }
    Track track{path, nullptr};
    if (backend_ != Backend::Silent) {
        FileContents file = ReadFile(path);
        if (!file.ok()) {
            Log::Error("audio: cannot load the music '{}': {}", path, file.error);
            return false;
        }
        // Music is decoded as it plays, from these bytes: the track keeps them.
        track.bytes = std::make_shared<const std::string>(std::move(file.text));
        track.music = Mix_LoadMUS_RW(
            SDL_RWFromConstMem(track.bytes->data(), static_cast<int>(track.bytes->size())),
            /*freesrc=*/1);
        if (!track.music) {
            Log::Error("audio: cannot load the music '{}': {}", path, Mix_GetError());
            return false;
        }
    }
    music_.emplace(id, std::move(track));
    return true;
}

void AudioManager::PlaySfx(int id) {
    if (const auto waiting = std::find_if(waitingSfx_.begin(), waitingSfx_.end(),
                                          [id](const auto& effect) { return effect.first == id; });
        waiting != waitingSfx_.end()) {
        const std::string path = waiting->second;
        RegisterSfx(id, path);
    }
    auto it = sfx_.find(id);
    if (it == sfx_.end()) {
        Log::Warn("audio: no sound effect registered as {}", id);
        Record(Kind::Sfx, id, {}, false);
        return;
    }
    Record(Kind::Sfx, id, it->second.name(), PlayChunk(it->second));
}

void AudioManager::PlayClip(const AudioClip& clip) {
    Record(Kind::Clip, -1, clip.name(), PlayChunk(clip));
}

bool AudioManager::PlayChunk(const AudioClip& clip) {
    if (muteSfx_)
        return false;
    if (backend_ == Backend::Silent)
        return !clip.empty();
    if (!clip.chunk())
        return false;
    const int channel = Mix_PlayChannel(-1, clip.chunk(), 0);
    if (channel < 0) {
        Log::Debug("audio: every channel is busy; '{}' is skipped", clip.name());
        return false;
    }
    Mix_Volume(channel, MixerVolume(muteSfx_, sfxVolume_));
    return true;
}

void AudioManager::StopAllSfx() {
    if (backend_ != Backend::Silent)
        Mix_HaltChannel(-1);
}

void AudioManager::PlayMusic(int id) {
    auto it = music_.find(id);
    if (it == music_.end()) {
        Log::Warn("audio: no music registered as {}", id);
        Record(Kind::Music, id, {}, false);
        return;
    }
    Record(Kind::Music, id, it->second.path, !muteMusic_);
    if (id == currentMusic_)
        return;
    StopMusic();
    currentMusic_ = id;
    if (it->second.music && Mix_PlayMusic(it->second.music, -1) != 0)
        Log::Error("audio: cannot play the music '{}': {}", it->second.path, Mix_GetError());
    else if (paused_ && backend_ != Backend::Silent)
        Mix_PauseMusic();  // a track started in the background waits for the window too
}

void AudioManager::StopMusic() {
    if (currentMusic_ < 0)
        return;
    currentMusic_ = -1;
    if (backend_ != Backend::Silent)
        Mix_HaltMusic();
}

void AudioManager::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (backend_ == Backend::Silent)
        return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void AudioManager::SetMuteSfx(bool mute) {
    muteSfx_ = mute;
    ApplySfxVolume();
}

void AudioManager::SetMuteMusic(bool mute) {
    muteMusic_ = mute;
    ApplyMusicVolume();
}

void AudioManager::SetSfxVolume(float volume) {
    sfxVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplySfxVolume();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void AudioManager::ApplySfxVolume() {
    if (backend_ != Backend::Silent)
        Mix_Volume(-1, MixerVolume(muteSfx_, sfxVolume_));
}

void AudioManager::ApplyMusicVolume() {
    if (backend_ != Backend::Silent)
        Mix_VolumeMusic(MixerVolume(muteMusic_, musicVolume_));
}

void AudioManager::Record(Kind kind, int id, std::string name, bool audible) {
    played_.push_back({kind, id, std::move(name), audible});
    if (played_.size() > kRecordLength)
        played_.pop_front();
}

}  // namespace engine
