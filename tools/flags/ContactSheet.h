#pragma once

// Pages of flags, each beside its layer breakdown (every layer in its own false colour,
// decoration grey) and its layer colours in paint order, so a person can check the rule by eye.

#include <string>
#include <vector>

#include "tools/flags/FlagBuilder.h"

namespace flags {

class ContactSheet {
public:
    explicit ContactSheet(int zoom = 1) : zoom_(zoom) {}  // zoom: pixels a flag pixel takes

    void Add(const BuiltFlag& flag);
    // <folder>/<prefix>-1.png, -2.png, ...; false, with a log line, when a page cannot be written.
    bool Save(const std::string& folder, const std::string& prefix) const;

private:
    struct Cell {
        std::string name;
        std::string details;
        engine::Image picture;
        std::vector<int> layerOfPixel;
        std::vector<Rgb> colours;
    };
    int zoom_;
    std::vector<Cell> cells_;
};

}  // namespace flags
