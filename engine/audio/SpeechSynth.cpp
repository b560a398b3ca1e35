/*
 * Turns texts into 16-bit samples on one background thread and hands them back in two ways. Both
 * post a job to the worker's queue: SynthesizePcm waits on a future for the result, while
 * SynthesizeAsync gets it through the main-thread dispatcher and builds the clip there. The mutex
 * guards the queue and the start-up flags; espeak-ng and its current voice belong to the worker
 * thread alone. Each job watches its synthesiser, so work for one that is gone is skipped.
 */
#include "engine/audio/SpeechSynth.h"

#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Samples = std::vector<int16_t>;

// espeak-ng calls this repeatedly during one espeak_Synth, each time with the next piece of sound,
// and user_data is the vector that Speak passed in. The closing call brings a null pointer, hence
// the test.
int CollectSamples(short* samples, int count, espeak_EVENT* events) {
    auto* out = static_cast<Samples*>(events->user_data);
    if (samples && count > 0)
        out->insert(out->end(), samples, samples + count);
    return 0;  // go on
}

// The one thread that talks to espeak-ng. It lives until the process ends: espeak-ng hangs when
// it is stopped after a second start, so it is started once and never stopped.
class SpeechWorker {
public:
    // Callers fill this by position, so the order of the fields matters. A work of 0 means nothing
    // was announced, as in the blocking call.
    struct Job {
        std::string text;
        std::string voice;
        LifeToken::Watch owner;
        std::function<void(Samples)> done;      // runs on this worker
        MainThreadDispatcher::WorkId work = 0;  // an announced work, finished even if skipped
    };

    static SpeechWorker& Instance() {
        static SpeechWorker* worker = new SpeechWorker();  // never freed, see above
        return *worker;
    }

    // The first job starts the thread. A notification sent before the worker waits is not lost,
    // because the wait checks the queue first.
    void Post(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!started_) {
                started_ = true;
                std::thread([this] { Run(); }).detach();
            }
        }
        wake_.notify_one();
    }

    // Start runs on the worker, so this stays true until a first job has made it try.
    bool available() const {
        std::lock_guard lock(mutex_);
        return !unavailable_;
    }

private:
    // The loop runs even when Start fails: each job then gets empty samples, so blocked callers
    // wake and announced works finish. The lock covers only the queue, so others can post while a
    // text is spoken.
    void Run() {
        const bool ready = Start();
        if (!ready) {
            std::lock_guard lock(mutex_);
            unavailable_ = true;
        }
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            if (!job.owner) {
                if (job.work != 0)
                    MainThreadDispatcher::Finish(job.work, {});
                continue;
            }
            job.done(ready ? Speak(job.text, job.voice) : Samples{});
        }
    }

    static bool Start() {
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            Log::Error(
                "speech: espeak-ng does not start (is espeak-ng-data installed?); "
                "texts will not be spoken");
            return false;
        }
        // Clips are built as if at kSampleRate, so another rate would change speed and pitch:
        // 16000 samples, one second at 16000 Hz, would last 0.73 s at 22050 Hz.
        if (rate != SpeechSynth::kSampleRate) {
            Log::Error("speech: espeak-ng speaks at {} Hz, not {} Hz; texts will not be spoken",
                       rate, SpeechSynth::kSampleRate);
            return false;
        }
        espeak_SetSynthCallback(&CollectSamples);
        return true;
    }

    Samples Speak(const std::string& text, const std::string& voice) {
        Samples samples;
        if (text.empty())
            return samples;
        if (voice != voice_) {
            // Stored even if the voice turns out to be unknown, so the warning is not repeated for
            // every text that asks for it.
            voice_ = voice;
            if (espeak_SetVoiceByName(voice.c_str()) != EE_OK)
                Log::Warn("speech: no voice '{}'; espeak-ng's default voice speaks instead", voice);
        }
        // The size is in bytes and includes the terminating zero: "Chad" passes 5. In synchronous
        // mode this returns after the last callback, so a local vector can collect the samples.
        const espeak_ERROR error = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                espeakCHARS_UTF8, nullptr, &samples);
        if (error != EE_OK) {
            Log::Error("speech: espeak-ng could not speak '{}' (error {})", text, int{error});
            samples.clear();
        }
        return samples;
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool started_ = false;
    bool unavailable_ = false;
    std::string voice_;  // the worker's own: the voice espeak-ng has now
};

}  // namespace

SpeechSynth& SpeechSynth::Install(World& world, std::string voice) {
    return *world.SetService(std::make_unique<SpeechSynth>(std::move(voice)));
}

SpeechSynth* SpeechSynth::Current() {
    World* world = World::Current();
    return world ? world->GetService<SpeechSynth>() : nullptr;
}

SpeechSynth::SpeechSynth(std::string voice) : voice_(std::move(voice)) {}

// Asking does not start the thread; only Post does.
bool SpeechSynth::available() const {
    return SpeechWorker::Instance().available();
}

// Needs no dispatcher, so the main thread may wait here. The job refers to the local promise,
// which get() keeps in place until the value arrives. The synthesiser must outlive the call: a
// skipped job would never set the promise.
std::vector<int16_t> SpeechSynth::SynthesizePcm(const std::string& text) {
    std::promise<Samples> result;
    std::future<Samples> samples = result.get_future();
    SpeechWorker::Instance().Post({text, voice_, alive_.watch(), [&result](Samples spoken) {
                                       result.set_value(std::move(spoken));
                                   }});
    return samples.get();
}

AudioClip SpeechSynth::Synthesize(const std::string& text) {
    return AudioClip::FromPcm(SynthesizePcm(text), kSampleRate, text);
}

void SpeechSynth::SynthesizeAsync(std::string text, std::function<void(AudioClip)> done) {
    const LifeToken::Watch owner = alive_.watch();
    std::string name = text;
    // Announced, so a headless run hears the clip at a fixed frame whatever the worker's pace.
    const MainThreadDispatcher::WorkId work = MainThreadDispatcher::BeginWork();
    SpeechWorker::Instance().Post(
        {std::move(text), voice_, owner,
         [owner, work, done = std::move(done), name = std::move(name)](Samples spoken) {
             // The worker's closure dies with its job, so the main thread's function takes its own
             // copies. The owner is checked again because the synthesiser may have gone since the
             // text was spoken.
             MainThreadDispatcher::Finish(work, [owner, done, name, spoken = std::move(spoken)] {
                 if (owner)
                     done(AudioClip::FromPcm(spoken, kSampleRate, name));
             });
         },
         work});
}

}  // namespace engine
