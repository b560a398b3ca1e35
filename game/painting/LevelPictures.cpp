#include "game/painting/LevelPictures.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"

namespace game {

namespace {

constexpr std::size_t kKept = 4;  // the next level, and the ones before it a player went back from
// Pixels copied into textures a frame: a few milliseconds of the software renderer's copies, so
// that the frames while a level's textures are made stay frames.
constexpr std::size_t kPixelsPerFrame = 1 << 20;

struct StepPixels {
    int layer = 0;
    engine::TexturePixels image;
    engine::Rect area;
};

struct Drawn {
    std::vector<StepPixels> steps;
    engine::TexturePixels outline;
    engine::TexturePixels sheet;
    std::vector<int> underOutline;
    std::vector<std::pair<SvgPicture, engine::TexturePixels>> shared;
};

// Written by its worker until the worker is done, then used on the main thread only.
struct Slot {
    Drawn drawn;
    std::string name;                      // the flag file, for the textures' names
    engine::Renderer* renderer = nullptr;  // whose textures these become
    bool handed = false;                   // the worker's answer has come
    bool forgotten = false;                // no longer kept: stop making its textures
    FlagTextures made;                     // so far
    std::size_t nextShared = 0;
    bool outlineMade = false;
    bool sheetMade = false;
    bool complete = false;   // every texture made
    int completedFrame = 0;  // when that was
};

struct Job {
    int countryId = 0;
    int width = 0;
    int height = 0;
    std::shared_ptr<Slot> slot;
    std::shared_future<void> worker;
};

// Touched on the main thread only; the workers own nothing but their copies of the records and
// their slots.
std::vector<Job>& Jobs() {
    static std::vector<Job> jobs;
    return jobs;
}

// Every worker still running, the forgotten ones included, so that Clear can wait for them: a
// future of std::async blocks where it is destroyed, which must not be in a frame.
std::vector<std::shared_future<void>>& Workers() {
    static std::vector<std::shared_future<void>> workers;
    return workers;
}

void ForgetFinishedWorkers() {
    std::erase_if(Workers(), [](const std::shared_future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void Forget(std::vector<Job>::iterator job) {
    job->slot->forgotten = true;
    Jobs().erase(job);
}

std::vector<Job>::iterator FindJob(int countryId, int width, int height) {
    std::vector<Job>& jobs = Jobs();
    const auto found = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) {
        return job.countryId == countryId && job.width == width && job.height == height;
    });
    // Made for a renderer that is gone (a test's world before this one): drawn again.
    if (found != jobs.end() && found->slot->renderer != engine::Renderer::Current()) {
        Forget(found);
        return jobs.end();
    }
    return found;
}

Drawn Rasterise(const FlagRecord& flag, const std::string& file, int width, int height,
                const std::vector<SvgPicture>& shared) {
    Drawn drawn;
    if (const auto document = engine::SvgDocument::FromFile(file)) {
        FlagPictures pictures = RasteriseFlag(*document, flag, width, height);
        for (StepPicture& step : pictures.steps) {
            drawn.steps.push_back(
                {step.layer, engine::TexturePixels(std::move(step.image), true), step.area});
        }
        drawn.outline = engine::TexturePixels(std::move(pictures.outline), true);
        drawn.sheet = engine::TexturePixels(std::move(pictures.sheet), false);
        drawn.underOutline = std::move(pictures.underOutline);
    }
    for (const SvgPicture& picture : shared) {
        const auto document = engine::SvgDocument::FromFile(picture.file);
        std::optional<engine::Image> image =
            document ? document->Render(picture.width, picture.height) : std::nullopt;
        // One that cannot be drawn is left to LoadSvg, which stands in for it and says why.
        if (image) {
            drawn.shared.emplace_back(
                picture, engine::TexturePixels(std::move(*image), picture.keepAlphaMask));
        }
    }
    return drawn;
}

engine::TexturePtr MadeFrom(engine::Renderer& renderer, engine::TexturePixels& pixels,
                            std::string name) {
    if (pixels.empty()) {
        return nullptr;
    }
    return renderer.CreateTexture(std::move(pixels), {.name = std::move(name)});
}

// Makes the slot's textures in order, those of at most `budget` pixels (at least one picture);
// true once every one is made.
bool MakeTextures(Slot& slot, std::size_t budget) {
    if (slot.complete || slot.forgotten || slot.renderer != engine::Renderer::Current()) {
        return slot.complete;
    }
    engine::Renderer& renderer = *slot.renderer;
    std::size_t spent = 0;
    const auto fits = [&](std::size_t pixels) {
        if (spent > 0 && spent + pixels > budget) {
            return false;
        }
        spent += pixels;
        return true;
    };
    Drawn& drawn = slot.drawn;
    for (; slot.nextShared < drawn.shared.size(); ++slot.nextShared) {
        auto& [picture, pixels] = drawn.shared[slot.nextShared];
        if (!fits(pixels.pixelCount())) {
            return false;
        }
        renderer.textures().AdoptSvg(picture.file, picture.width, picture.height, std::move(pixels),
                                     {.keepAlphaMask = picture.keepAlphaMask});
    }
    while (slot.made.steps.size() < drawn.steps.size()) {
        StepPixels& step = drawn.steps[slot.made.steps.size()];
        if (!fits(step.image.pixelCount())) {
            return false;
        }
        slot.made.steps.push_back(
            {step.layer, MadeFrom(renderer, step.image, slot.name), step.area});
    }
    if (!slot.sheetMade) {
        if (!fits(drawn.sheet.pixelCount())) {
            return false;
        }
        slot.made.sheet = MadeFrom(renderer, drawn.sheet, slot.name + "#sheet");
        slot.made.underOutline = drawn.underOutline;
        slot.sheetMade = true;
    }
    if (!slot.outlineMade) {
        if (!fits(drawn.outline.pixelCount())) {
            return false;
        }
        slot.made.outline = MadeFrom(renderer, drawn.outline, slot.name + "#outline");
        slot.outlineMade = true;
    }
    drawn = {};
    slot.complete = true;
    slot.completedFrame = engine::Time::frameCount();
    return true;
}

// A frame's share of the textures, then the next frame's, until they are made.
void MakeTexturesOverFrames(std::shared_ptr<Slot> slot) {
    if (!MakeTextures(*slot, kPixelsPerFrame) && !slot->forgotten) {
        engine::MainThreadDispatcher::Enqueue(
            [slot = std::move(slot)]() mutable { MakeTexturesOverFrames(std::move(slot)); });
    }
}

}  // namespace

FlagTextures MakeFlagTextures(const FlagPictures& pictures, const std::string& name) {
    FlagTextures textures;
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr) {
        return textures;
    }
    for (const StepPicture& step : pictures.steps) {
        StepTexture& made = textures.steps.emplace_back();
        made.layer = step.layer;
        made.area = step.area;
        if (!step.image.empty()) {
            made.image = renderer->CreateTexture(step.image, {.keepAlphaMask = true, .name = name});
        }
    }
    if (!pictures.sheet.empty()) {
        textures.sheet = renderer->CreateTexture(pictures.sheet, {.name = name + "#sheet"});
    }
    textures.underOutline = pictures.underOutline;
    if (!pictures.outline.empty()) {
        textures.outline = renderer->CreateTexture(
            pictures.outline, {.keepAlphaMask = true, .name = name + "#outline"});
    }
    return textures;
}

void LevelPictures::Prepare(const CountryRecord& country, std::string file, int width, int height,
                            std::vector<SvgPicture> shared) {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr || FindJob(country.id, width, height) != Jobs().end()) {
        return;
    }
    std::erase_if(shared, [&](const SvgPicture& picture) {
        return renderer->textures().HasSvg(picture.file, picture.width, picture.height,
                                           {.keepAlphaMask = picture.keepAlphaMask});
    });
    if (Jobs().size() >= kKept) {
        Forget(Jobs().begin());  // its worker, if still at it, finishes into a slot nobody reads
    }
    ForgetFinishedWorkers();
    auto slot = std::make_shared<Slot>();
    slot->name = country.flag.file;
    slot->renderer = renderer;
    const engine::MainThreadDispatcher::WorkId work = engine::MainThreadDispatcher::BeginWork();
    std::shared_future<void> worker =
        std::async(std::launch::async, [slot, work, flag = country.flag, file = std::move(file),
                                        width, height, shared = std::move(shared)] {
            slot->drawn = Rasterise(flag, file, width, height, shared);
            engine::MainThreadDispatcher::Finish(work, [slot] {
                slot->handed = true;
                MakeTexturesOverFrames(slot);
            });
        }).share();
    Workers().push_back(worker);
    Jobs().push_back({country.id, width, height, std::move(slot), std::move(worker)});
}

bool LevelPictures::Ready(int countryId, int width, int height) {
    const auto found = FindJob(countryId, width, height);
    // Not in the frame that made the last textures: the level's objects and its first drawing
    // make a frame of their own.
    return found != Jobs().end() && found->slot->complete &&
           found->slot->completedFrame != engine::Time::frameCount();
}

std::optional<FlagTextures> LevelPictures::Take(int countryId, int width, int height) {
    const auto found = FindJob(countryId, width, height);
    if (found == Jobs().end()) {
        return std::nullopt;
    }
    found->worker.wait();
    const std::shared_ptr<Slot> slot = found->slot;
    Forget(found);
    slot->forgotten = false;  // made whole here, whatever is left
    MakeTextures(*slot, std::numeric_limits<std::size_t>::max());
    slot->forgotten = true;
    return std::move(slot->made);
}

void LevelPictures::Wait() {
    for (Job& job : Jobs()) {
        job.worker.wait();
        job.slot->handed = true;
        MakeTextures(*job.slot, std::numeric_limits<std::size_t>::max());
        job.slot->completedFrame = -1;  // as if in an earlier frame
    }
}

void LevelPictures::Clear() {
    for (Job& job : Jobs()) {
        job.slot->forgotten = true;
    }
    for (const std::shared_future<void>& worker : Workers()) {
        worker.wait();
    }
    Workers().clear();
    Jobs().clear();
}

}  // namespace game
