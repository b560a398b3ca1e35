#include "game/painting/FlagPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Svg.h"

namespace game {

namespace {

// A pixel belongs to the topmost step that covers it at least half.
constexpr std::uint8_t kOwnedAlpha = 128;
// Decoration steps own their pixels under keys above every layer id.
constexpr int kDecorationKey = 1000;

struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

// The box of every pixel of `image` with some alpha; on the way, gives `key` to every pixel
// the image covers at least half, and marks it as covered by step `step` unless that is -1 (one
// pass: most of a step's image is empty).
PixelBox ClaimPixels(const engine::Image& image, std::vector<int>& owner, int key,
                     std::vector<int>& cover, int step) {
    PixelBox box{image.width, image.height, 0, 0};
    const std::uint8_t* alpha = image.pixels.data() + 3;
    int* claimed = owner.data();
    int* covered = cover.data();
    for (int row = 0; row < image.height; ++row) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width; ++x, alpha += 4, ++claimed, ++covered) {
            if (*alpha == 0) {
                continue;
            }
            if (first < 0) {
                first = x;
            }
            last = x;
            if (*alpha >= kOwnedAlpha) {
                *claimed = key;
                if (step >= 0) {
                    *covered = step;
                }
            }
        }
        if (first >= 0) {
            box.left = std::min(box.left, first);
            box.right = std::max(box.right, last + 1);
            box.top = std::min(box.top, row);
            box.bottom = row + 1;
        }
    }
    return box;
}

// The box of `image`, white where `whiten` asks for a layer's tintable shape.
engine::Image Crop(const engine::Image& image, const PixelBox& box, bool whiten) {
    engine::Image cropped(box.right - box.left, box.bottom - box.top);
    const std::size_t rowBytes = static_cast<std::size_t>(cropped.width) * 4;
    for (int row = 0; row < cropped.height; ++row) {
        const auto from =
            image.pixels.begin() +
            ((static_cast<std::ptrdiff_t>(row + box.top) * image.width + box.left) * 4);
        std::copy_n(from, rowBytes, cropped.pixels.begin() + row * rowBytes);
    }
    if (whiten) {
        for (std::size_t i = 0; i < cropped.pixels.size(); i += 4) {
            cropped.pixels[i] = cropped.pixels[i + 1] = cropped.pixels[i + 2] = 255;
        }
    }
    return cropped;
}

// The hatch's period and line width, in pixels, for a flag this wide.
int HatchPeriod(int flagWidth) {
    return std::max(5, static_cast<int>(std::lround(flagWidth / 64.0)));
}

// The blank look over the part `window` of a flag `flagWidth` wide, opaque: what shows beneath
// its layers.
engine::Image Sheet(int flagWidth, const PixelWindow& window) {
    const int period = HatchPeriod(flagWidth);
    const int line = std::max(1, period / 4);
    const int width = window.width;
    engine::Image sheet(width, window.height);
    for (int row = 0; row < window.height; ++row) {
        std::uint8_t* out = sheet.pixels.data() + static_cast<std::size_t>(row) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const int diagonal = x + window.left + row + window.top;
            const engine::Rgba8 tone = diagonal % period < line ? kBlankHatch : kBlankPaper;
            out[0] = tone.r;
            out[1] = tone.g;
            out[2] = tone.b;
            out[3] = 255;
        }
    }
    return sheet;
}

// Leaves out of a step's picture (cropped to `box`) what a later layer covers at least half:
// it would never show, and drawing it costs as much as what shows. So a picture draws only where
// it is on top, and where nothing is, the flag's blank sheet shows: an unpainted layer over a
// painted one reads blank with no picture of its own. Edges under the outline lose their
// smoothing, which the outline hides. Returns the box of what is left, relative to `box`; a
// picture covered everywhere is left whole (it cannot show, but keeps its shape for the rules).
PixelBox KeepUncovered(engine::Image& picture, const PixelBox& box, const std::vector<int>& cover,
                       int flagWidth, int step) {
    PixelBox kept{picture.width, picture.height, 0, 0};
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(picture.width) * picture.height);
    for (int row = 0; row < picture.height; ++row) {
        const int* covered =
            cover.data() + static_cast<std::size_t>(row + box.top) * flagWidth + box.left;
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(row) * picture.width + x);
            std::uint8_t a = picture.pixels[at * 4 + 3];
            if (covered[x] > step) {
                a = 0;
            }
            alpha[at] = a;
            if (a != 0) {
                kept.left = std::min(kept.left, x);
                kept.right = std::max(kept.right, x + 1);
                kept.top = std::min(kept.top, row);
                kept.bottom = std::max(kept.bottom, row + 1);
            }
        }
    }
    if (kept.empty()) {
        return {0, 0, picture.width, picture.height};
    }
    for (std::size_t at = 0; at < alpha.size(); ++at) {
        picture.pixels[at * 4 + 3] = alpha[at];
    }
    return kept;
}

// Marks every pixel within `radius` (a square) of a marked one.
std::vector<bool> Dilate(const std::vector<bool>& marked, int width, int height, int radius) {
    std::vector<bool> across(marked.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            for (int dx = std::max(0, x - radius); dx <= std::min(width - 1, x + radius); ++dx) {
                if (marked[row * width + dx]) {
                    across[row * width + x] = true;
                    break;
                }
            }
        }
    }
    std::vector<bool> both(marked.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            for (int dy = std::max(0, row - radius); dy <= std::min(height - 1, row + radius);
                 ++dy) {
                if (across[dy * width + x]) {
                    both[row * width + x] = true;
                    break;
                }
            }
        }
    }
    return both;
}

// The outline of the part `window` of a flag `flagWidth` x `flagHeight`, whose pixels' owners
// are `owner`; its line as wide as at the flag's own size, `zoom` times smaller.
engine::Image Outline(const std::vector<int>& owner, int flagWidth, int flagHeight,
                      const PixelWindow& window, float zoom) {
    const int width = window.width;
    const int height = window.height;
    std::vector<bool> edge(owner.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int at = row * width + x;
            // Around the flag; a side of a part inside the flag is no border.
            const int fx = x + window.left;
            const int fy = row + window.top;
            const bool border = fx == 0 || fy == 0 || fx == flagWidth - 1 || fy == flagHeight - 1;
            const bool right = x + 1 < width && owner[at] != owner[at + 1];
            const bool below = row + 1 < height && owner[at] != owner[at + width];
            edge[at] = border || right || below;
        }
    }
    const double ownWidth = flagWidth / std::max(zoom, 1.0f);
    const int ownRadius = std::max(1, static_cast<int>(std::lround(ownWidth / 320.0)));
    const int radius = std::max(1, static_cast<int>(std::lround(ownRadius * zoom)));
    const std::vector<bool> line = Dilate(edge, width, height, radius);
    // One pixel of white either side of the dark line: dark on dark colours would vanish.
    const std::vector<bool> edged =
        Dilate(line, width, height, std::max(1, static_cast<int>(std::lround(zoom))));
    engine::Image outline(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int at = row * width + x;
            if (line[at]) {
                outline.Set(x, row, kOutlineColor);
            } else if (edged[at]) {
                outline.Set(x, row, kOutlineEdge);
            }
        }
    }
    return outline;
}

}  // namespace

FlagPictures RasteriseFlag(const engine::SvgDocument& document, const FlagRecord& flag, int width,
                           int height) {
    return RasteriseFlagPart(document, flag, width, height, {0, 0, width, height}, 1);
}

FlagPictures RasteriseFlagPart(const engine::SvgDocument& document, const FlagRecord& flag,
                               int flagWidth, int flagHeight, const PixelWindow& window,
                               float zoom) {
    FlagPictures pictures;
    const int width = window.width;
    const int height = window.height;
    if (width <= 0 || height <= 0) {
        return pictures;
    }
    std::vector<int> owner(static_cast<std::size_t>(width) * height, 0);
    std::vector<int> cover(owner.size(), -1);  // the last step that covers a pixel at least half
    std::vector<PixelBox> boxes(flag.paint.size());
    for (std::size_t s = 0; s < flag.paint.size(); ++s) {
        const PaintStep& step = flag.paint[s];
        StepPicture& picture = pictures.steps.emplace_back();
        picture.layer = step.layer;
        std::optional<engine::Image> drawn =
            window.left == 0 && window.top == 0 && width == flagWidth && height == flagHeight
                ? document.RenderElements(step.elements, width, height)
                : document.RenderElementsPart(step.elements, flagWidth, flagHeight, window.left,
                                              window.top, width, height);
        if (!drawn) {
            continue;
        }
        const int key = step.layer > 0 ? step.layer : kDecorationKey + static_cast<int>(s);
        // Decoration covers nothing: a tap on it goes to the layer beneath, which keeps its
        // shape there.
        const PixelBox box =
            ClaimPixels(*drawn, owner, key, cover, step.layer > 0 ? static_cast<int>(s) : -1);
        if (box.empty()) {
            continue;
        }
        picture.image = Crop(*drawn, box, step.layer > 0);
        boxes[s] = box;
    }
    const float w = static_cast<float>(flagWidth);
    const float h = static_cast<float>(flagHeight);
    for (std::size_t s = 0; s < pictures.steps.size(); ++s) {
        StepPicture& picture = pictures.steps[s];
        if (picture.image.empty()) {
            continue;
        }
        const PixelBox& box = boxes[s];
        const PixelBox kept = KeepUncovered(picture.image, box, cover, width, static_cast<int>(s));
        if (kept.left != 0 || kept.top != 0 || kept.right != picture.image.width ||
            kept.bottom != picture.image.height) {
            engine::Image tight(kept.right - kept.left, kept.bottom - kept.top);
            for (int row = 0; row < tight.height; ++row) {
                std::copy_n(
                    picture.image.pixels.begin() +
                        ((static_cast<std::ptrdiff_t>(row + kept.top) * picture.image.width +
                          kept.left) *
                         4),
                    static_cast<std::size_t>(tight.width) * 4,
                    tight.pixels.begin() + static_cast<std::ptrdiff_t>(row) * tight.width * 4);
            }
            picture.image = std::move(tight);
        }
        const int left = window.left + box.left + kept.left;
        const int top = window.top + box.top + kept.top;
        const int right = window.left + box.left + kept.right;
        const int bottom = window.top + box.top + kept.bottom;
        picture.area = engine::Rect::MinMaxRect(left / w, 1 - bottom / h, right / w, 1 - top / h);
    }
    pictures.outline = Outline(owner, flagWidth, flagHeight, window, zoom);
    pictures.sheet = Sheet(flagWidth, window);
    std::vector<int> shown;
    for (std::size_t at = 0; at < owner.size(); ++at) {
        if (owner[at] > 0 && owner[at] < kDecorationKey &&
            pictures.outline.pixels[at * 4 + 3] == 0) {
            shown.push_back(owner[at]);
        }
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (const FlagLayerRecord& layer : flag.layers) {
        if (!std::binary_search(shown.begin(), shown.end(), layer.id)) {
            pictures.underOutline.push_back(layer.id);
        }
    }
    return pictures;
}

}  // namespace game
