#pragma once
// Plain names for flag colours ("Red", "Navy", "Sky blue", "Gold", ...), for players who cannot
// tell some colours apart: the colour buttons can show them (the "Colour names" setting) and
// `vexil --catalogue` lists them. A colour takes the name of the nearest entry of one table of
// flag colours by CIEDE2000; the table is made so that no two colours of one palette share a
// name.
//
//   std::string_view name = ColorName(engine::Color::FromHex("#0d5eaf"));   // "Blue"
//
// The names are English, the message ids of their translations (a label shows Tr(name)).
//
// Also the colour-blind review of the catalogue: each palette seen as under protanopia,
// deuteranopia and tritanopia (the full-severity simulation of Machado, Oliveira and Fernandes,
// 2009), and the pairs of its colours that become hard to tell apart.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// CIELAB under D65, from an sRGB colour (alpha ignored).
struct Lab {
    double L = 0, a = 0, b = 0;
};
Lab ToLab(engine::Color color);
// The CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000(const Lab& x, const Lab& y);

std::string_view ColorName(engine::Color color);
// Every name ColorName may give, in the table's order.
std::vector<std::string_view> ColorTableNames();
// The names of a palette's colours, in its order.
std::vector<std::string> ColorNames(const std::vector<engine::Color>& colors);

enum class ColorVision { Protanopia, Deuteranopia, Tritanopia };
std::string_view VisionName(ColorVision vision);
// How `color` looks under `vision`.
engine::Color SimulateVision(engine::Color color, ColorVision vision);

// Two colours of a palette that look alike under a colour-vision deficiency.
struct CollapsedPair {
    ColorVision vision;
    int first = 0;  // indices into the palette
    int second = 0;
    double deltaE = 0;  // between the two simulated colours
};
// The pairs closer than kCollapseDeltaE once simulated.
constexpr double kCollapseDeltaE = 10;
std::vector<CollapsedPair> CollapsedPairs(const std::vector<engine::Color>& colors);

}  // namespace game
