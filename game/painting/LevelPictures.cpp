#include "game/painting/LevelPictures.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <vector>

#include "engine/render/Svg.h"

namespace game {

namespace {

constexpr std::size_t kKept = 4;  // the next level, and the ones before it a player went back from

struct Job {
    int countryId = 0;
    int width = 0;
    int height = 0;
    std::shared_future<FlagPictures> pictures;
};

// Touched on the main thread only; the workers own nothing but their copy of the record.
std::vector<Job>& Jobs() {
    static std::vector<Job> jobs;
    return jobs;
}

FlagPictures Rasterise(const FlagRecord& flag, const std::string& file, int width, int height) {
    const auto document = engine::SvgDocument::FromFile(file);
    return document ? RasteriseFlag(*document, flag, width, height) : FlagPictures{};
}

}  // namespace

void LevelPictures::Prepare(const CountryRecord& country, std::string file, int width, int height) {
    std::vector<Job>& jobs = Jobs();
    const auto same = [&](const Job& job) {
        return job.countryId == country.id && job.width == width && job.height == height;
    };
    if (std::any_of(jobs.begin(), jobs.end(), same)) {
        return;
    }
    if (jobs.size() >= kKept) {
        jobs.erase(jobs.begin());
    }
    jobs.push_back(
        {country.id, width, height,
         std::async(std::launch::async, Rasterise, country.flag, std::move(file), width, height)
             .share()});
}

std::optional<FlagPictures> LevelPictures::Take(int countryId, int width, int height) {
    std::vector<Job>& jobs = Jobs();
    const auto found = std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) {
        return job.countryId == countryId && job.width == width && job.height == height;
    });
    if (found == jobs.end()) {
        return std::nullopt;
    }
    FlagPictures pictures = found->pictures.get();
    jobs.erase(found);
    return pictures;
}

void LevelPictures::Wait() {
    for (Job& job : Jobs()) {
        job.pictures.wait();
    }
}

void LevelPictures::Clear() {
    Wait();
    Jobs().clear();
}

}  // namespace game
