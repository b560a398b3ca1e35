#pragma once
// The zoomed flag drawn sharp. A level's pictures are made at the size its flag takes at zoom 1,
// so a zoom of 5 would show them five times coarser. Once the zoom holds still, a worker
// rasterises the part of the flag in view, and a margin around it, at the zoom's resolution;
// those pictures are laid over the flag's own, each right above the one it sharpens and showing
// as that one shows (its colour, painted or blank, hidden while a splash floods its layer). The
// flag's own pictures stay beneath for the taps and for what lies past the sharp part while the
// player pans on; back at the whole flag, the sharp pictures are let go.
//
// The sharp part never holds more than the frame's pixels and its margin, whatever the zoom:
// (1 + 2 kMargin)^2 times the flag's own size, for each of the paper, the outline and the layers'
// pictures.
//
// The component sits on the flag's frame beside its FlagZoom; the template fills its fields.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UIBehaviour.h"
#include "game/core/Catalogue.h"

namespace game {

class FlagZoom;

class SharpFlag : public engine::ui::UIBehaviour {
public:
    static constexpr float kSettleSeconds = 0.2f;  // the zoom and the pan unchanged this long
    static constexpr float kMargin = 0.15f;        // of the view, on each side of it
    static constexpr float kMinZoom = 1.15f;       // below, the flag's own pictures will do

    // A picture of the flag to sharpen: the paper, a paint step's or the outline.
    struct Source {
        int step = -1;  // the paint step; -1 for the paper, -2 for the outline
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::ui::SoftMask> mask;  // a layer's: its picture shows once painted
        engine::Ref<engine::ui::Image> splash;   // a layer's: while it floods, the layer is its
    };
    static constexpr int kPaper = -1;
    static constexpr int kOutline = -2;

    // Set by the template.
    FlagRecord flag;
    std::string file;  // the flag's SVG
    int width = 0;     // the flag's own pictures' size, pixels
    int height = 0;
    engine::Ref<FlagZoom> zoom;
    std::vector<Source> sources;

    // The zoom the sharp pictures showing now were made for; 0 when none show.
    float sharpZoom() const { return shownZoom_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

public:
    struct Job;

private:
    struct Shown {
        engine::Ref<engine::ui::Image> image;  // over sources[i]
        bool has = false;                      // a picture for it in the sharp part
        // The paper and the outline beneath are hidden while the sharp part covers the view
        // (the coarse outline's steps would show beside the fine one); their tint meanwhile.
        bool hidesUnder = false;
        engine::Color underTint = engine::Color::white;
    };

    // The part of the flag in view, normalised, y-up.
    engine::Rect View(float zoomNow, engine::Vector2 panNow) const;
    void Want(float zoomNow, engine::Vector2 panNow);
    void Start(float zoomNow, engine::Rect window);
    void Take(Job& job);
    void Drop();
    void Mirror(bool covered);
    void HideUnder(std::size_t i, bool hide);

    std::vector<Shown> shown_;
    float shownZoom_ = 0;
    engine::Rect shownWindow_;  // normalised, y-up
    std::shared_ptr<Job> running_;
    float lastZoom_ = 1;
    engine::Vector2 lastPan_;
    float stillSince_ = 0;
};

}  // namespace game
