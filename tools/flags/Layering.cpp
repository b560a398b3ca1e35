/*
 * Works out which parts of a flag can be painted as single-colour layers and leaves the rest as
 * decoration. LayerFlag first finds the topmost part at each pixel, so that area counts only where
 * a part can be seen. SnappedColours then evens out near colours, Candidates cuts the part list
 * into runs of one colour, and Groups joins runs that may share a layer. Last, layers over the
 * limit are dropped and the others numbered by their earliest part. Part indices are paint order
 * throughout, and all masks must share the first sample's size.
 */
#include "tools/flags/Layering.h"

#include <algorithm>
#include <numeric>

namespace flags {
namespace {

// The list of parts is never empty and ascends, and one candidate's parts all come before the next
// one's; ClearBetween relies on both.
struct Candidate {
    Rgb colour;
    std::vector<int> parts;
    Mask visible;
    bool paintable = false;
};

// A union-find over candidate indices. The representative need not be the lowest member: uniting 0
// with 2 and then 1 with 2 leaves 1 as the root, so it serves as a key only.
class Groups {
public:
    explicit Groups(std::size_t size) : parent_(size) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Find(int i) { return parent_[i] == i ? i : parent_[i] = Find(parent_[i]); }
    void Unite(int a, int b) { parent_[Find(b)] = Find(a); }

private:
    std::vector<int> parent_;
};

bool Contains(const std::vector<Rgb>& colours, Rgb colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Each part's colour after the corrections and the snap: near colours are taken for the one
// that covers most, so a flag drawn with 000000 and 000001 has one black.
std::vector<std::optional<Rgb>> SnappedColours(std::span<const Sample> samples,
                                               const std::vector<Mask>& visible,
                                               const FlagOverrides& overrides) {
    std::vector<std::optional<Rgb>> colours;
    struct Use {
        Rgb colour;
        int area;
        int first;
    };
    std::vector<Use> uses;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::optional<Rgb> colour = samples[i].colour;
        for (const auto& [from, to] : overrides.snap) {
            if (colour == from)
                colour = to;
        }
        colours.push_back(colour);
        if (!colour)
            continue;
        auto use = std::find_if(uses.begin(), uses.end(),
                                [&](const Use& u) { return u.colour == *colour; });
        if (use == uses.end())
            uses.push_back({*colour, visible[i].Count(), static_cast<int>(i)});
        else
            use->area += visible[i].Count();
    }
    // Largest visible area first, so the main shade is kept before its near neighbours are looked
    // at; the stable sort leaves equal areas in order of first appearance.
    std::stable_sort(uses.begin(), uses.end(),
                     [](const Use& a, const Use& b) { return a.area > b.area; });
    std::vector<std::pair<Rgb, Rgb>> snapTo;
    std::vector<Rgb> kept;
    // Colours are compared with kept ones only, so snapping never chains: a shade near a snapped
    // colour but not near a kept one is kept itself.
    for (const Use& use : uses) {
        const auto near = std::find_if(kept.begin(), kept.end(), [&](Rgb k) {
            return Distance(k, use.colour) < kSnapDistance;
        });
        snapTo.emplace_back(use.colour, near == kept.end() ? use.colour : *near);
        if (near == kept.end())
            kept.push_back(use.colour);
    }
    for (std::optional<Rgb>& colour : colours) {
        if (colour) {
            colour = std::find_if(snapTo.begin(), snapTo.end(), [&](const auto& s) {
                         return s.first == *colour;
                     })->second;
        }
    }
    return colours;
}

// Runs of consecutive parts of one solid colour. A part that is not solid ends a run; a part
// with no visible pixel does not, and joins the run when it has its colour.
std::vector<Candidate> Candidates(const std::vector<std::optional<Rgb>>& colours,
                                  const std::vector<Mask>& visible) {
    std::vector<Candidate> candidates;
    bool open = false;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Red, hidden red, a visible gradient and red give two candidates: parts 0 and 1, and part
        // 3. With a hidden blue part in place of the gradient the run goes on and takes part 3
        // too, while the blue part ends as decoration.
        const bool continues = open && colours[i] == candidates.back().colour;
        if (visible[i].empty()) {
            if (continues)
                candidates.back().parts.push_back(static_cast<int>(i));
            continue;
        }
        if (!colours[i]) {
            open = false;
            continue;
        }
        if (!continues) {
            candidates.push_back({*colours[i], {}, Mask(visible[i].width(), visible[i].height())});
            open = true;
        }
        candidates.back().parts.push_back(static_cast<int>(i));
        candidates.back().visible.Add(visible[i]);
    }
    return candidates;
}

double Share(int pixels, const Mask& of) {
    return static_cast<double>(pixels) / (static_cast<double>(of.width()) * of.height());
}

// Nothing drawn after a and before b reaches into what b shows, so b could be drawn together
// with a without changing the picture.
bool ClearBetween(const Candidate& a, const Candidate& b, std::span<const Sample> samples) {
    // Drawn pixels are tested, not visible ones: a part that b now covers would lie on top if b
    // moved down to a. With a ending at part 1 and b starting at part 4, parts 2 and 3 are tested.
    for (int x = a.parts.back() + 1; x < b.parts.front(); ++x) {
        if (Overlaps(samples[x].drawn, b.visible))
            return false;
    }
    return true;
}

}  // namespace

Layering LayerFlag(std::span<const Sample> samples, const FlagOverrides& overrides) {
    Layering out;
    out.layerOfPart.assign(samples.size(), kDecoration);
    if (samples.empty())
        return out;
    const int width = samples[0].drawn.width(), height = samples[0].drawn.height();

    out.owner.assign(static_cast<std::size_t>(width) * height, -1);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Mask& drawn = samples[i].drawn;
        for (int y = drawn.top(); y < drawn.bottom(); ++y) {
            for (int x = drawn.left(); x < drawn.right(); ++x) {
                if (drawn.At(x, y))
                    out.owner[static_cast<std::size_t>(y) * width + x] = static_cast<int>(i);
            }
        }
    }
    std::vector<Mask> visible(samples.size(), Mask(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (const int part = out.owner[static_cast<std::size_t>(y) * width + x]; part >= 0)
                visible[part].Set(x, y);
        }
    }

    std::vector<Candidate> candidates =
        Candidates(SnappedColours(samples, visible, overrides), visible);
    for (Candidate& candidate : candidates) {
        // The colour here is the snapped one, so a decoration override must name that to take
        // effect.
        candidate.paintable =
            Share(candidate.visible.Count(), candidate.visible) >= kMinCoverage &&
            Share(Eroded(candidate.visible).Count(), candidate.visible) >= kMinCore &&
            !Contains(overrides.decoration, candidate.colour);
    }

    Groups groups(candidates.size());
    for (std::size_t b = 0; b < candidates.size(); ++b) {
        for (std::size_t a = 0; a < b; ++a) {
            const Candidate &first = candidates[a], &second = candidates[b];
            if (!first.paintable || !second.paintable || first.colour != second.colour)
                continue;
            // Joining is transitive: if one run joins a second and the second a third, all three
            // become one layer even when the first and third fail this test.
            if (Contains(overrides.merge, first.colour) || Touches(first.visible, second.visible) ||
                ClearBetween(first, second, samples))
                groups.Unite(static_cast<int>(a), static_cast<int>(b));
        }
    }

    std::vector<int> layerOfGroup(candidates.size(), -1);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (!candidates[c].paintable)
            continue;
        int& layer = layerOfGroup[groups.Find(static_cast<int>(c))];
        if (layer < 0) {
            layer = static_cast<int>(out.layers.size());
            out.layers.push_back({candidates[c].colour, {}});
        }
        out.layers[layer].parts.insert(out.layers[layer].parts.end(), candidates[c].parts.begin(),
                                       candidates[c].parts.end());
    }
    for (Layer& layer : out.layers) {
        std::sort(layer.parts.begin(), layer.parts.end());
        // The erosion runs over the whole layer, since pixels along a seam survive only there: two
        // 3x3 blocks side by side keep 1 pixel each on their own but 4 as one 6x3 area.
        Mask area(width, height);
        for (int part : layer.parts) area.Add(visible[part]);
        layer.coverage = Share(area.Count(), area);
        layer.core = Share(Eroded(area).Count(), area);
    }

    // The layer that shows least goes first, and its parts keep the kDecoration they were given at
    // the start. This has to come before layerOfPart is filled, as erasing shifts the indices.
    while (out.layers.size() > static_cast<std::size_t>(kMaxLayers)) {
        out.layers.erase(std::min_element(
            out.layers.begin(), out.layers.end(),
            [](const Layer& a, const Layer& b) { return a.coverage < b.coverage; }));
    }
    std::sort(out.layers.begin(), out.layers.end(),
              [](const Layer& a, const Layer& b) { return a.parts.front() < b.parts.front(); });
    for (std::size_t l = 0; l < out.layers.size(); ++l) {
        for (int part : out.layers[l].parts) out.layerOfPart[part] = static_cast<int>(l);
    }
    return out;
}

}  // namespace flags
