#pragma once

// Yes/no pictures of a flag at the analysis size: where a part draws, which pixels it owns.
// Each mask keeps the box around its set pixels, so tests between small parts stay cheap.

#include <cstdint>
#include <vector>

namespace flags {

class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool At(int x, int y) const { return bits_[Index(x, y)] != 0; }
    void Set(int x, int y);
    int Count() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The box around the set pixels: [left, right) x [top, bottom); empty when nothing is set.
    int left() const { return left_; }
    int right() const { return right_; }
    int top() const { return top_; }
    int bottom() const { return bottom_; }

    void Add(const Mask& other);  // union; same size

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bits_;
    int count_ = 0;
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// What survives a 3x3 erosion: the pixels whose eight neighbours are set too. Outside the flag
// counts as set, so a stripe along the flag's edge is not thinned by the edge.
Mask Eroded(const Mask& mask);
bool Overlaps(const Mask& a, const Mask& b);
// Overlapping, or a pixel of one next to (also diagonally) a pixel of the other.
bool Touches(const Mask& a, const Mask& b);

}  // namespace flags
