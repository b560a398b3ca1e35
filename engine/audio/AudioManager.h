#pragma once

// The game's audio: sound effects and music tracks by id, one-off clips, mute flags and volumes.
// A service of the World, and the only owner of the mixer.
//
//   AudioManager::Install(world);
//   audio.RegisterSfx(Sounds::Click, "assets/sounds/click.ogg");
//   AudioManager::Current()->PlaySfx(Sounds::Click);
//
// Installing opens the sound device; when none opens (a server, CI) it retries with SDL's dummy
// driver, so everything still plays, unheard. When even that fails the manager is silent: it plays
// nothing but keeps going. In every mode it records what it was asked to play and whether that
// was audible, which is what tests read.
//
// Muting music keeps the track running unheard, so unmuting resumes it; muting sound effects
// silences those playing and skips new ones. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class World;

class AudioManager {
public:
    enum class Backend { Device, Dummy, Silent };
    enum class Kind { Sfx, Music, Clip };
    struct Played {
        Kind kind;
        int id;            // the sound or track id; -1 for a clip
        std::string name;  // the file or the clip's name
        bool audible;      // false when muted, unregistered or without samples
    };
    static constexpr size_t kRecordLength = 256;
    static constexpr int kChannels = 16;

    // Makes a new audio manager a service of the world.
    static AudioManager& Install(World& world);
    // The audio manager of the current world, or null.
    static AudioManager* Current();

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    Backend backend() const { return backend_; }

    // Load at once; false (and a log line naming the file) when the file cannot be decoded.
    bool RegisterSfx(int id, const std::string& path);
    bool RegisterMusic(int id, const std::string& path);
    // Decoded when first played, or between frames once the first frame has been shown, one
    // effect a frame: a game's start need not wait for all of them. A file that cannot be
    // decoded is logged then.
    void RegisterSfxLater(int id, const std::string& path);
    // Decodes the effect that has waited longest; false when none waits.
    bool DecodeWaitingSfx();
    std::size_t waitingSfx() const { return waitingSfx_.size(); }

    void PlaySfx(int id);
    // Loops until stopped. Another track replaces the one playing; the same track keeps playing.
    void PlayMusic(int id);
    void StopMusic();
    // Plays a clip as a sound effect: it obeys the effects' mute flag and volume.
    void PlayClip(const AudioClip& clip);
    void StopAllSfx();

    // The game passes its own enumerations of sounds and tracks.
    template <class E>
    requires std::is_enum_v<E>
    bool RegisterSfx(E id, const std::string& path) {
        return RegisterSfx(static_cast<int>(id), path);
    }
    template <class E>
    requires std::is_enum_v<E>
    void RegisterSfxLater(E id, const std::string& path) {
        RegisterSfxLater(static_cast<int>(id), path);
    }
    template <class E>
    requires std::is_enum_v<E>
    bool RegisterMusic(E id, const std::string& path) {
        return RegisterMusic(static_cast<int>(id), path);
    }
    template <class E>
    requires std::is_enum_v<E>
    void PlaySfx(E id) { PlaySfx(static_cast<int>(id)); }
    template <class E>
    requires std::is_enum_v<E>
    void PlayMusic(E id) { PlayMusic(static_cast<int>(id)); }

    bool muteSfx() const { return muteSfx_; }
    void SetMuteSfx(bool mute);
    bool muteMusic() const { return muteMusic_; }
    void SetMuteMusic(bool mute);
    float sfxVolume() const { return sfxVolume_; }
    void SetSfxVolume(float volume);  // clamped to 0..1
    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);  // clamped to 0..1

    // While paused (the game's window in the background), the music and the sounds playing hold
    // still, and resume where they were; mute flags and volumes are not touched.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The track playing (muted or not), or -1.
    int currentMusic() const { return currentMusic_; }

    // The latest requests, oldest first, at most kRecordLength of them.
    const std::deque<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    struct Track {
        std::string path;
        Mix_Music* music = nullptr;
        std::shared_ptr<const std::string> bytes;  // the file, which `music` reads as it plays
    };

    void Record(Kind kind, int id, std::string name, bool audible);
    bool PlayChunk(const AudioClip& clip);
    void ApplySfxVolume();
    void ApplyMusicVolume();

    Backend backend_ = Backend::Silent;
    std::map<int, AudioClip> sfx_;
    std::vector<std::pair<int, std::string>> waitingSfx_;  // oldest first
    std::map<int, Track> music_;
    int currentMusic_ = -1;
    bool muteSfx_ = false;
    bool muteMusic_ = false;
    bool paused_ = false;
    float sfxVolume_ = 1;
    float musicVolume_ = 1;
    std::deque<Played> played_;
};

}  // namespace engine
