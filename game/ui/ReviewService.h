#pragma once
// The platform's in-app review: first the review information is requested, then the review is
// launched with it. Both steps answer later through their callback, true on success. The desktop
// has no review sheet, so DesktopReviewService logs and succeeds; tests set a FakeReviewService as
// the World's service (World::SetService<ReviewService>) to answer each step when they choose.

#include <functional>

namespace game {

class ReviewService {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~ReviewService() = default;

    virtual void RequestReview(Done done) = 0;
    virtual void LaunchReview(Done done) = 0;

    // The current World's review (the desktop one unless another was set).
    static ReviewService& System();
};

class DesktopReviewService final : public ReviewService {
public:
    void RequestReview(Done done) override;
    void LaunchReview(Done done) override;
};

// Keeps each pending answer until the test gives it.
class FakeReviewService final : public ReviewService {
public:
    void RequestReview(Done done) override {
        pendingRequest = std::move(done);
        ++requests;
    }
    void LaunchReview(Done done) override {
        pendingLaunch = std::move(done);
        ++launches;
    }

    Done pendingRequest;
    Done pendingLaunch;
    int requests = 0;
    int launches = 0;
};

}  // namespace game
