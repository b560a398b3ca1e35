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
// the image covers at least half (one pass: most of a step's image is empty).
PixelBox ClaimPixels(const engine::Image& image, std::vector<int>& owner, int key) {
    PixelBox box{image.width, image.height, 0, 0};
    const std::uint8_t* alpha = image.pixels.data() + 3;
    int* claimed = owner.data();
    for (int row = 0; row < image.height; ++row) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width; ++x, alpha += 4, ++claimed) {
            if (*alpha == 0) {
                continue;
            }
            if (first < 0) {
                first = x;
            }
            last = x;
            if (*alpha >= kOwnedAlpha) {
                *claimed = key;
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

// The blank look of a cropped layer picture: the paper and its hatch where the shape is, the
// hatch running across the whole flag (`left`, `top`: where the crop lies in it), so that
// neighbouring blank layers read as one sheet cut by the outline.
engine::Image Blank(const engine::Image& shape, int left, int top, int flagWidth) {
    const int period = std::max(5, static_cast<int>(std::lround(flagWidth / 64.0)));
    const int line = std::max(1, period / 4);
    engine::Image blank(shape.width, shape.height);
    for (int row = 0; row < shape.height; ++row) {
        std::uint8_t* out = blank.pixels.data() + static_cast<std::size_t>(row) * shape.width * 4;
        const std::uint8_t* in =
            shape.pixels.data() + static_cast<std::size_t>(row) * shape.width * 4;
        for (int x = 0; x < shape.width; ++x, out += 4, in += 4) {
            const bool hatched = (x + left + row + top) % period < line;
            const engine::Rgba8 tone = hatched ? kBlankHatch : kBlankPaper;
            out[0] = tone.r;
            out[1] = tone.g;
            out[2] = tone.b;
            out[3] = in[3];
        }
    }
    return blank;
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

engine::Image Outline(const std::vector<int>& owner, int width, int height) {
    std::vector<bool> edge(owner.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int at = row * width + x;
            const bool border = x == 0 || row == 0 || x == width - 1 || row == height - 1;
            edge[at] = border || owner[at] != owner[at + 1] || owner[at] != owner[at + width];
        }
    }
    const int radius = std::max(1, static_cast<int>(std::lround(width / 320.0)));
    const std::vector<bool> line = Dilate(edge, width, height, radius);
    // One pixel of white either side of the dark line: dark on dark colours would vanish.
    const std::vector<bool> edged = Dilate(line, width, height, 1);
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
    FlagPictures pictures;
    std::vector<int> owner(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t s = 0; s < flag.paint.size(); ++s) {
        const PaintStep& step = flag.paint[s];
        StepPicture& picture = pictures.steps.emplace_back();
        picture.layer = step.layer;
        std::optional<engine::Image> drawn = document.RenderElements(step.elements, width, height);
        if (!drawn) {
            continue;
        }
        const int key = step.layer > 0 ? step.layer : kDecorationKey + static_cast<int>(s);
        const PixelBox box = ClaimPixels(*drawn, owner, key);
        if (box.empty()) {
            continue;
        }
        picture.image = Crop(*drawn, box, step.layer > 0);
        if (step.layer > 0) {
            picture.blank = Blank(picture.image, box.left, box.top, width);
        }
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        picture.area = engine::Rect::MinMaxRect(box.left / w, 1 - box.bottom / h, box.right / w,
                                                1 - box.top / h);
    }
    pictures.outline = Outline(owner, width, height);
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
