#include "game/ui/ReviewService.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceService.h"

namespace game {

ReviewService& ReviewService::System() {
    return engine::detail::DeviceService<ReviewService, DesktopReviewService>();
}

void DesktopReviewService::RequestReview(Done done) {
    engine::Log::Info("review: information requested");
    done(true);
}

void DesktopReviewService::LaunchReview(Done done) {
    engine::Log::Info("review: the review sheet would open here");
    done(true);
}

}  // namespace game
