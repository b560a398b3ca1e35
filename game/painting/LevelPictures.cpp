/*
 * Keeps a short list of drawing jobs, one for each country and pixel size, whose pixels are made
 * on worker threads. Prepare filters out the shared pictures already cached and starts a worker;
 * Take finds the job by the same key, blocks on its future, passes the shared images to the
 * texture cache and returns the flag. The job list has no lock, so these calls belong on the main
 * thread.
 */
#include "game/painting/LevelPictures.h"

#include <algorithm>
#include <future>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"

namespace game {

namespace {

constexpr std::size_t kKept = 4;  // the next level, and the ones before it a player went back from

struct Drawn {
    // Stays default-constructed when the SVG file cannot be opened, and Take still hands it over
    // in that case.
    FlagPictures flag;
    std::vector<std::pair<SvgPicture, engine::Image>> shared;
};

struct Job {
    int countryId = 0;
    int width = 0;
    int height = 0;
    std::future<Drawn> drawn;  // moved out once, when the level is taken
};

// Touched on the main thread only; the workers own nothing but their copies of the records.
std::vector<Job>& Jobs() {
    static std::vector<Job> jobs;
    return jobs;
}

// Runs on the worker. The reference parameters bind to copies that std::async stores, so the
// caller's record may go away meanwhile.
Drawn Rasterise(const FlagRecord& flag, const std::string& file, int width, int height,
                const std::vector<SvgPicture>& shared) {
    Drawn drawn;
    if (const auto document = engine::SvgDocument::FromFile(file)) {
        drawn.flag = RasteriseFlag(*document, flag, width, height);
    }
    for (const SvgPicture& picture : shared) {
        const auto document = engine::SvgDocument::FromFile(picture.file);
        std::optional<engine::Image> image =
            document ? document->Render(picture.width, picture.height) : std::nullopt;
        // One that cannot be drawn is left to LoadSvg, which stands in for it and says why.
        if (image) {
            drawn.shared.emplace_back(picture, std::move(*image));
        }
    }
    return drawn;
}

}  // namespace

void LevelPictures::Prepare(const CountryRecord& country, std::string file, int width, int height,
                            std::vector<SvgPicture> shared) {
    std::vector<Job>& jobs = Jobs();
    // Size is part of the key: one country at 300 x 200 and at 600 x 400 makes two jobs.
    const auto same = [&](const Job& job) {
        return job.countryId == country.id && job.width == width && job.height == height;
    };
    if (std::any_of(jobs.begin(), jobs.end(), same)) {
        return;
    }
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        std::erase_if(shared, [&](const SvgPicture& picture) {
            return renderer->textures().HasSvg(picture.file, picture.width, picture.height,
                                               {.keepAlphaMask = picture.keepAlphaMask});
        });
    }
    // The oldest job is at the front, so a fifth request drops the first. Destroying a future made
    // by std::async waits for its worker, so this can block.
    if (jobs.size() >= kKept) {
        jobs.erase(jobs.begin());
    }
    // The async policy forces a thread; a deferred call would draw inside Take.
    jobs.push_back({country.id, width, height,
                    std::async(std::launch::async, Rasterise, country.flag, std::move(file), width,
                               height, std::move(shared))});
}

std::optional<FlagPictures> LevelPictures::Take(int countryId, int width, int height) {
    std::vector<Job>& jobs = Jobs();
    const auto found = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) {
        return job.countryId == countryId && job.width == width && job.height == height;
    });
    if (found == jobs.end()) {
        return std::nullopt;
    }
    // The result is moved out before the erase, which destroys the future.
    Drawn drawn = found->drawn.get();
    jobs.erase(found);
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        for (auto& [picture, image] : drawn.shared) {
            renderer->textures().AdoptSvg(picture.file, picture.width, picture.height,
                                          std::move(image),
                                          {.keepAlphaMask = picture.keepAlphaMask});
        }
    }
    // A member of a local is not moved implicitly, so without the move the pictures would be
    // copied.
    return std::move(drawn.flag);
}

void LevelPictures::Wait() {
    for (Job& job : Jobs()) {
        job.drawn.wait();
    }
}

void LevelPictures::Clear() {
    Wait();
    Jobs().clear();
}

}  // namespace game
