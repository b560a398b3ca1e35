#pragma once

#include "engine/ui/FanBatch.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;
struct DrawContext;

// A band of light that sweeps once (or again and again) across the image on the same object,
// only where the image is opaque: the band is drawn with the image's own texture, added on top,
// so its alpha is the image's. The band runs across the rectangle along `angle` (degrees, 0 =
// left to right, 90 = bottom to top) and fades in and out over its soft edges.
//
//   shine->Play();  // from the start, e.g. when an answer button has slid in
class Shine : public UIBehaviour {
public:
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // 0 = the band just before the rectangle, 1 = just past it.
    float progress() const { return progress_; }
    void SetProgress(float progress) { progress_ = Mathf::Clamp01(progress); }

    float duration = 1;       // seconds for one sweep
    float width = 0.25f;      // of the band, as a fraction of the image across the sweep
    float softness = 0.5f;    // the fraction of the band that fades at each side
    float angle = 20;         // degrees
    float brightness = 0.8f;  // alpha of the band's core
    Color color = Color::white;
    bool loop = false;
    float loopDelay = 0;  // seconds between sweeps
    bool playOnEnable = false;
    bool ignoreTimeScale = true;

    void DrawOver(const DrawContext& context, const Graphic& graphic);

    void Describe(NodeParts& parts) override {
        if (enabled())
            parts.shine = this;
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    float progress_ = 0;
    float waiting_ = 0;  // seconds left of the pause between loops
    FanBatch batch_;
    Polygon clipped_;
};

}  // namespace engine::ui
