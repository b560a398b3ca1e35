#pragma once
// The game's sound effects and music tracks, by the values every screen plays them with, and the
// files behind them (assets/sounds/).

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {
class AudioManager;
}

namespace game {

enum class Sounds {
    Click = 0,
    Pop = 1,
    Hint = 2,
    Paint = 3,
    Correct = 4,
    Win = 5,
    Wrong = 6,
    Drop = 7,
    Merge = 8,
    Collide = 9,
};

enum class Music {
    BGM = 0,
};

// Loads every sound and track from `assets`/sounds into the audio manager.
void RegisterGameSounds(engine::AudioManager& audio, const std::filesystem::path& assets);

// The effect of a name as the enumerators spell it ("Click", "Merge"), or none.
std::optional<Sounds> SoundNamed(std::string_view name);

// Plays a sound effect through the current audio manager, if there is one.
void PlaySfx(Sounds sound);

}  // namespace game
