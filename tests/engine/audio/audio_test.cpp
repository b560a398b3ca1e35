#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

enum class Sounds { Click = 0, Pop = 1 };
enum class Music { BGM = 0 };

const std::string kSounds = std::string(VEXIL_SOURCE_DIR) + "/assets/sounds/";

using Kind = AudioManager::Kind;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.RegisterSfx(Sounds::Click, kSounds + "click.ogg"));
        ASSERT_TRUE(audio.RegisterMusic(Music::BGM, kSounds + "bgm.ogg"));
    }
    const AudioManager::Played& Last() const { return audio.played().back(); }

    World world;
    AudioManager& audio = AudioManager::Install(world);
};

TEST_F(AudioTest, PlaysAndStopsOnTheDummyDriverWhenNoDeviceOpens) {
    EXPECT_NE(audio.backend(), AudioManager::Backend::Silent);
    EXPECT_EQ(AudioManager::Current(), &audio);

    audio.PlaySfx(Sounds::Click);
    EXPECT_EQ(Last().kind, Kind::Sfx);
    EXPECT_EQ(Last().id, 0);
    EXPECT_TRUE(Last().audible);
    audio.StopAllSfx();

    audio.PlayMusic(Music::BGM);
    EXPECT_EQ(audio.currentMusic(), 0);
    EXPECT_TRUE(Last().audible);
    audio.StopMusic();
    EXPECT_EQ(audio.currentMusic(), -1);
    for (int frame = 0; frame < 3; ++frame) world.Step(1 / 60.0f);
}

TEST_F(AudioTest, MuteFlagsSilenceWhatIsAskedFor) {
    audio.SetMuteSfx(true);
    audio.PlaySfx(Sounds::Click);
    EXPECT_FALSE(Last().audible);

    // Muted music keeps its place, so unmuting resumes it rather than starting it again.
    audio.SetMuteMusic(true);
    audio.PlayMusic(Music::BGM);
    EXPECT_FALSE(Last().audible);
    EXPECT_EQ(audio.currentMusic(), 0);
    audio.SetMuteMusic(false);
    EXPECT_EQ(audio.currentMusic(), 0);

    audio.SetMuteSfx(false);
    audio.PlaySfx(Sounds::Click);
    EXPECT_TRUE(Last().audible);
    EXPECT_FALSE(audio.muteSfx() || audio.muteMusic());
}

TEST_F(AudioTest, VolumesStayWithinRange) {
    audio.SetSfxVolume(1.5f);
    audio.SetMusicVolume(-2);
    EXPECT_EQ(audio.sfxVolume(), 1);
    EXPECT_EQ(audio.musicVolume(), 0);
}

TEST_F(AudioTest, MissingSoundsAreLoggedAndPlayNothing) {
    LogCapture log;
    EXPECT_FALSE(audio.RegisterSfx(Sounds::Pop, kSounds + "no-such.ogg"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such.ogg"));
    audio.PlaySfx(Sounds::Pop);
    EXPECT_FALSE(Last().audible);

    audio.PlaySfx(42);
    EXPECT_FALSE(Last().audible);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "42"));
    audio.PlayClip(AudioClip());
    EXPECT_EQ(Last().kind, Kind::Clip);
    EXPECT_FALSE(Last().audible);
}

// Effects registered for later wait for their first play or their turn between frames, and a
// file that cannot be decoded is named then.
TEST_F(AudioTest, EffectsRegisteredForLaterAreDecodedWhenFirstPlayedOrOneAFrame) {
    LogCapture log;
    audio.RegisterSfxLater(Sounds::Pop, kSounds + "pop.ogg");
    audio.RegisterSfxLater(Sounds::Click, kSounds + "no-such.ogg");  // replaces the sound one
    EXPECT_EQ(audio.waitingSfx(), 2u);
    EXPECT_FALSE(log.Contains("no-such.ogg"));

    audio.PlaySfx(Sounds::Click);
    EXPECT_FALSE(Last().audible);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such.ogg"));
    EXPECT_EQ(audio.waitingSfx(), 1u);

    EXPECT_TRUE(audio.DecodeWaitingSfx());
    EXPECT_FALSE(audio.DecodeWaitingSfx());
    audio.PlaySfx(Sounds::Pop);
    EXPECT_TRUE(Last().audible);
    EXPECT_EQ(Last().name, kSounds + "pop.ogg");
}

TEST_F(AudioTest, ClipsComeFromPcmAtTheMixersFormat) {
    std::vector<int16_t> tone(11025, 1000);  // half a second at 22,050 Hz
    AudioClip clip = AudioClip::FromPcm(tone, 22050, "tone");
    EXPECT_NEAR(clip.length(), 0.5f, 1e-3f);
    AudioClip copy = clip;  // copies share the samples
    EXPECT_EQ(copy.chunk(), clip.chunk());
    audio.PlayClip(copy);
    EXPECT_EQ(Last().name, "tone");
    EXPECT_TRUE(Last().audible);
}

class SpeechTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Synthesising nothing still starts the engine, which tells whether its data is here.
        speech.SynthesizePcm("");
        if (!speech.available())
            GTEST_SKIP() << "espeak-ng's data is not installed";
    }

    SpeechSynth& speech = SpeechSynth::Install(world);
};

TEST_F(SpeechTest, ACountryNameBecomesAboutASecondOfSpeech) {
    AudioClip clip = speech.Synthesize("Côte d'Ivoire");
    EXPECT_GT(clip.length(), 0.6f);
    EXPECT_LT(clip.length(), 1.6f);
    EXPECT_NE(clip.chunk(), nullptr);
    EXPECT_EQ(clip.name(), "Côte d'Ivoire");
}

TEST_F(SpeechTest, AsyncResultsArriveOnTheMainThreadInOrder) {
    std::vector<std::string> spoken;
    const std::thread::id main = std::this_thread::get_id();
    for (const char* name : {"France", "Japan"}) {
        speech.SynthesizeAsync(name, [&, main](AudioClip clip) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            EXPECT_FALSE(clip.empty());
            spoken.push_back(clip.name());
        });
    }
    for (int tries = 0; spoken.size() < 2 && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainThreadDispatcher::RunPending();
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{"France", "Japan"}));
}

}  // namespace
}  // namespace engine
