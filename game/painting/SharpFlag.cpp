#include "game/painting/SharpFlag.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"
#include "game/painting/FlagPictures.h"
#include "game/painting/FlagZoom.h"

namespace game {

// Written by its worker until the worker is done, then read on the main thread only.
struct SharpFlag::Job {
    float zoom = 1;
    engine::Rect window;  // normalised, y-up
    struct Picture {
        engine::TexturePixels pixels;
        engine::Rect area;  // normalised, y-up
    };
    std::vector<Picture> steps;  // by paint step
    Picture sheet;
    Picture outline;
    bool forgotten = false;  // the flag went, or zoomed back: nobody takes it
};

namespace {

// Every worker still running, so that none is waited for in a frame: a future of std::async
// blocks where it is destroyed. The finished ones are let go as new ones start; the rest are
// waited for when the program ends.
std::vector<std::shared_future<void>>& Workers() {
    static std::vector<std::shared_future<void>> workers;
    return workers;
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 1e-4f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

}  // namespace

void SharpFlag::LateUpdate() {
    const FlagZoom* flagZoom = zoom.Get();
    if (!flagZoom) {
        return;
    }
    const float zoomNow = flagZoom->zoom();
    const engine::Vector2 panNow = flagZoom->pan();
    const float now = engine::Time::unscaledTime();
    if (std::abs(zoomNow - lastZoom_) > 1e-4f || (panNow - lastPan_).magnitude() > 1e-3f) {
        lastZoom_ = zoomNow;
        lastPan_ = panNow;
        stillSince_ = now;
    }
    if (zoomNow < kMinZoom) {
        Drop();
    } else if (now - stillSince_ >= kSettleSeconds) {
        Want(zoomNow, panNow);
    }
    Mirror(shownZoom_ > 0 && Contains(shownWindow_, View(zoomNow, panNow)));
}

engine::Rect SharpFlag::View(float zoomNow, engine::Vector2 panNow) const {
    const engine::Vector2 frame = rectTransform()->rect().size();
    if (frame.x <= 0 || frame.y <= 0 || zoomNow <= 0) {
        return {0, 0, 1, 1};
    }
    // The content's middle sits at `pan` from the frame's, scaled by the zoom.
    const float half = 0.5f / zoomNow;
    const engine::Vector2 middle{0.5f - panNow.x / (frame.x * zoomNow),
                                 0.5f - panNow.y / (frame.y * zoomNow)};
    return engine::Rect::MinMaxRect(
        std::max(0.0f, middle.x - half), std::max(0.0f, middle.y - half),
        std::min(1.0f, middle.x + half), std::min(1.0f, middle.y + half));
}

void SharpFlag::OnDestroy() {
    if (running_) {
        running_->forgotten = true;
    }
}

void SharpFlag::Want(float zoomNow, engine::Vector2 panNow) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const engine::Rect view = View(zoomNow, panNow);
    // Made for about this zoom and covering the view: nothing to do.
    const auto fits = [&](float madeZoom, const engine::Rect& window) {
        return std::abs(madeZoom - zoomNow) <= 0.02f * zoomNow && Contains(window, view);
    };
    if ((shownZoom_ > 0 && fits(shownZoom_, shownWindow_)) ||
        (running_ && fits(running_->zoom, running_->window))) {
        return;
    }
    if (running_) {
        return;  // one at a time; the next starts once this one is in
    }
    const float marginX = kMargin / zoomNow;
    const float marginY = kMargin / zoomNow;
    const engine::Rect window = engine::Rect::MinMaxRect(
        std::max(0.0f, view.x - marginX), std::max(0.0f, view.y - marginY),
        std::min(1.0f, view.xMax() + marginX), std::min(1.0f, view.yMax() + marginY));
    Start(zoomNow, window);
}

void SharpFlag::Start(float zoomNow, engine::Rect window) {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        return;
    }
    const int fullWidth = static_cast<int>(std::lround(width * zoomNow));
    const int fullHeight = static_cast<int>(std::lround(height * zoomNow));
    PixelWindow part;
    part.left = static_cast<int>(std::floor(window.x * fullWidth));
    part.top = static_cast<int>(std::floor((1 - window.yMax()) * fullHeight));
    part.width =
        std::min(fullWidth, static_cast<int>(std::ceil(window.xMax() * fullWidth))) - part.left;
    part.height =
        std::min(fullHeight, static_cast<int>(std::ceil((1 - window.y) * fullHeight))) - part.top;
    // Never more than the frame and its margins, whatever the zoom (see the header).
    const double most = (1 + 2 * kMargin) * (1 + 2 * kMargin) * width * height * 1.1 + 64;
    if (part.width <= 0 || part.height <= 0 ||
        static_cast<double>(part.width) * part.height > most) {
        return;
    }
    auto job = std::make_shared<Job>();
    job->zoom = zoomNow;
    // The window as the pixels have it.
    job->window =
        engine::Rect::MinMaxRect(static_cast<float>(part.left) / fullWidth,
                                 1 - static_cast<float>(part.top + part.height) / fullHeight,
                                 static_cast<float>(part.left + part.width) / fullWidth,
                                 1 - static_cast<float>(part.top) / fullHeight);
    running_ = job;
    std::erase_if(Workers(), [](const std::shared_future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const engine::MainThreadDispatcher::WorkId work = engine::MainThreadDispatcher::BeginWork();
    const engine::Ref<SharpFlag> self = this;
    Workers().push_back(
        std::async(std::launch::async, [job, work, self, flag = flag, file = file, fullWidth,
                                        fullHeight, part, zoomNow] {
            if (const auto document = engine::SvgDocument::FromFile(file)) {
                FlagPictures pictures =
                    RasteriseFlagPart(*document, flag, fullWidth, fullHeight, part, zoomNow);
                for (StepPicture& step : pictures.steps) {
                    job->steps.push_back(
                        {engine::TexturePixels(std::move(step.image), false), step.area});
                }
                job->sheet = {engine::TexturePixels(std::move(pictures.sheet), false), job->window};
                job->outline = {engine::TexturePixels(std::move(pictures.outline), false),
                                job->window};
            }
            engine::MainThreadDispatcher::Finish(work, [job, self] {
                SharpFlag* owner = self.Get();
                if (!owner || job->forgotten) {
                    return;
                }
                owner->running_ = nullptr;
                owner->Take(*job);
            });
        }).share());
}

void SharpFlag::Take(Job& job) {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        return;
    }
    shown_.resize(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& source = sources[i];
        Shown& shown = shown_[i];
        engine::ui::Image* under = source.image.Get();
        Job::Picture* picture =
            source.step == kPaper     ? &job.sheet
            : source.step == kOutline ? &job.outline
            : source.step >= 0 && static_cast<std::size_t>(source.step) < job.steps.size()
                ? &job.steps[static_cast<std::size_t>(source.step)]
                : nullptr;
        shown.has = under && picture && !picture->pixels.empty();
        if (!shown.has) {
            if (engine::ui::Image* image = shown.image.Get()) {
                image->SetSprite({});
                image->gameObject()->SetActive(false);
            }
            continue;
        }
        engine::ui::Image* image = shown.image.Get();
        if (!image) {
            engine::GameObject* object =
                engine::GameObject::CreateUI("Sharp", under->transform()->parent());
            object->transform()->SetSiblingIndex(under->transform()->GetSiblingIndex() + 1);
            image = object->AddComponent<engine::ui::Image>();
            image->SetRaycastTarget(false);
            shown.image = image;
        }
        engine::RectTransform* rect = image->rectTransform();
        rect->SetAnchors(picture->area.min(), picture->area.max());
        rect->SetSizeDelta({0, 0});
        image->SetSprite(engine::Sprite::FromTexture(
            renderer->CreateTexture(std::move(picture->pixels), {.name = file + " sharp"})));
    }
    shownZoom_ = job.zoom;
    shownWindow_ = job.window;
}

void SharpFlag::Drop() {
    if (running_) {
        running_->forgotten = true;
        running_ = nullptr;
    }
    if (shownZoom_ == 0) {
        return;
    }
    shownZoom_ = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        HideUnder(i, false);
        Shown& shown = shown_[i];
        if (engine::ui::Image* image = shown.image.Get()) {
            image->SetSprite({});  // its pixels go
            image->gameObject()->SetActive(false);
        }
        shown.has = false;
    }
}

void SharpFlag::HideUnder(std::size_t i, bool hide) {
    Shown& shown = shown_[i];
    engine::ui::Image* under = sources[i].image.Get();
    if (!under || shown.hidesUnder == hide) {
        return;
    }
    if (hide) {
        shown.underTint = under->tint();
        under->SetTint(shown.underTint.WithAlpha(0));
    } else {
        under->SetTint(shown.underTint);
    }
    shown.hidesUnder = hide;
}

void SharpFlag::Mirror(bool covered) {
    for (std::size_t i = 0; i < shown_.size() && i < sources.size(); ++i) {
        engine::ui::Image* image = shown_[i].image.Get();
        if (!image) {
            continue;
        }
        const Source& source = sources[i];
        const engine::ui::Image* under = source.image.Get();
        const engine::ui::SoftMask* mask = source.mask.Get();
        const engine::ui::Image* splash = source.splash.Get();
        const bool show = shownZoom_ > 0 && shown_[i].has && under && under->isActiveAndEnabled() &&
                          (!mask || mask->showMaskGraphic()) &&
                          (!splash || splash->transform()->localScale().x <= 0);
        if (image->gameObject()->activeSelf() != show) {
            image->gameObject()->SetActive(show);
        }
        if (show) {
            image->SetColor(under->color());
        }
        if (source.step == kPaper || source.step == kOutline) {
            HideUnder(i, show && covered);
        }
    }
}

}  // namespace game
