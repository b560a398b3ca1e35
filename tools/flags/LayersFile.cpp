/*
 * Turns one built flag into its JSON entry, with ordered objects so that the keys come out in the
 * order they are written here. Shares are cut to four decimals, and a size that is a whole number
 * is written as an integer.
 */
#include "tools/flags/LayersFile.h"

#include <cmath>

namespace flags {
namespace {

double Rounded(double value) {
    // 0.123456 becomes 1234.56, then 1235, then 0.1235.
    return std::round(value * 10000) / 10000;
}

// Sizes are whole numbers in every flag; written so, they read as such.
nlohmann::ordered_json Size(double value) {
    if (value == std::floor(value))
        return static_cast<long long>(value);
    return value;
}

}  // namespace

nlohmann::ordered_json LayersEntry(const BuiltFlag& flag, bool country) {
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (const BuiltLayer& layer : flag.layers) {
        layers.push_back({{"id", layer.id},
                          {"color", Hex(layer.colour)},
                          {"elements", layer.elements},
                          {"coverage", Rounded(layer.coverage)},
                          {"core", Rounded(layer.core)}});
    }
    nlohmann::ordered_json paint = nlohmann::ordered_json::array();
    // The steps keep the order of flag.paint; layer number 0 marks decoration, so its step carries
    // element ids and no layer key.
    for (const PaintStep& step : flag.paint) {
        if (step.layer == 0)
            paint.push_back({{"decoration", step.elements}});
        else
            paint.push_back({{"layer", step.layer}, {"elements", step.elements}});
    }
    return {{"width", Size(flag.width)},
            {"height", Size(flag.height)},
            {"country", country},
            {"layers", layers},
            {"paint", paint},
            {"complexity", flag.complexity}};
}

}  // namespace flags
