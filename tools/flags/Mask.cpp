/*
 * Sets, joins, thins and compares pixel masks. Set is the one place that changes the bits, and it
 * keeps the count and the box around the set pixels in step with them. Add and Eroded write
 * through Set for that reason, and the loops here run over boxes instead of whole pictures.
 */
#include "tools/flags/Mask.h"

#include <algorithm>

namespace flags {

Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<std::size_t>(width) * height, 0) {}

void Mask::Set(int x, int y) {
    std::uint8_t& bit = bits_[Index(x, y)];
    // A pixel set twice must count once.
    if (bit)
        return;
    bit = 1;
    if (count_++ == 0) {
        // The first pixel replaces the zero box; taking the minimum with it would pin the box to
        // the corner.
        left_ = x, right_ = x + 1, top_ = y, bottom_ = y + 1;
        return;
    }
    left_ = std::min(left_, x), right_ = std::max(right_, x + 1);
    top_ = std::min(top_, y), bottom_ = std::max(bottom_, y + 1);
}

void Mask::Add(const Mask& other) {
    for (int y = other.top_; y < other.bottom_; ++y) {
        for (int x = other.left_; x < other.right_; ++x) {
            if (other.At(x, y))
                Set(x, y);
        }
    }
}

Mask Eroded(const Mask& mask) {
    Mask out(mask.width(), mask.height());
    const auto setOrOutside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= mask.width() || y >= mask.height() || mask.At(x, y);
    };
    for (int y = mask.top(); y < mask.bottom(); ++y) {
        for (int x = mask.left(); x < mask.right(); ++x) {
            // A lone 3x3 block keeps its centre pixel; in a corner of a larger flag it keeps four,
            // since outside counts as set.
            bool survives = true;
            for (int dy = -1; dy <= 1 && survives; ++dy) {
                for (int dx = -1; dx <= 1 && survives; ++dx)
                    survives = setOrOutside(x + dx, y + dy);
            }
            if (survives)
                out.Set(x, y);
        }
    }
    return out;
}

namespace {

// Whether some set pixel of a lies within reach (0: the same pixel) of a set pixel of b.
bool WithinReach(const Mask& a, const Mask& b, int reach) {
    if (a.empty() || b.empty())
        return false;
    // With a in columns 0 to 9, b in 10 to 19 and reach 1, only column 9 is scanned; with reach 0,
    // none.
    const int left = std::max(a.left(), b.left() - reach);
    const int right = std::min(a.right(), b.right() + reach);
    const int top = std::max(a.top(), b.top() - reach);
    const int bottom = std::min(a.bottom(), b.bottom() + reach);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!a.At(x, y))
                continue;
            for (int ny = std::max(0, y - reach); ny <= std::min(b.height() - 1, y + reach); ++ny) {
                for (int nx = std::max(0, x - reach); nx <= std::min(b.width() - 1, x + reach);
                     ++nx) {
                    if (b.At(nx, ny))
                        return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool Overlaps(const Mask& a, const Mask& b) {
    return WithinReach(a, b, 0);
}

bool Touches(const Mask& a, const Mask& b) {
    return WithinReach(a, b, 1);
}

}  // namespace flags
