#include "game/core/ColorNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/TextMark.h"

namespace game {

namespace {

struct TableColor {
    std::string_view name;
    std::string_view hex;
};

// The flag colours a player may be told, each at a typical shade. Several shades of one hue have
// names of their own where some palette holds two of them (the layer colour and a distractor
// close to it): the names must tell every button of a palette apart.
constexpr TableColor kTable[] = {
    {N_("White"), "#ffffff"},         {N_("Black"), "#000000"},
    {N_("Grey"), "#808080"},          {N_("Silver"), "#c0c0c0"},
    {N_("Red"), "#e31b23"},           {N_("Bright red"), "#ff0000"},
    {N_("Vermilion"), "#de3908"},     {N_("Crimson"), "#c8102e"},
    {N_("Dark red"), "#98182f"},      {N_("Maroon"), "#6b1420"},
    {N_("Rust"), "#b7410e"},          {N_("Coral"), "#ff6f61"},
    {N_("Orange"), "#ff8200"},        {N_("Dark orange"), "#d96d00"},
    {N_("Yellow"), "#ffd100"},        {N_("Lemon"), "#fff200"},
    {N_("Light yellow"), "#fdf9a1"},  {N_("Cream"), "#f3e6b0"},
    {N_("Amber"), "#ffbf00"},         {N_("Gold"), "#d4a72c"},
    {N_("Tan"), "#c7b37f"},           {N_("Beige"), "#f3e295"},
    {N_("Brown"), "#a77b3b"},         {N_("Dark brown"), "#5a3719"},
    {N_("Green"), "#009a44"},         {N_("Grass green"), "#319400"},
    {N_("Bright green"), "#34b233"},  {N_("Dark green"), "#006233"},
    {N_("Forest green"), "#0b4d1c"},  {N_("Light green"), "#7ccf4a"},
    {N_("Olive"), "#6b8e23"},         {N_("Teal"), "#00966e"},
    {N_("Turquoise"), "#40c8d8"},     {N_("Aqua"), "#80cfe1"},
    {N_("Light blue"), "#65cfff"},    {N_("Pale blue"), "#b4d7f4"},
    {N_("Sky blue"), "#3399cc"},      {N_("Azure"), "#007fff"},
    {N_("Cornflower"), "#6797d6"},    {N_("Blue"), "#0057b8"},
    {N_("Royal blue"), "#0033a0"},    {N_("Navy"), "#002f6c"},
    {N_("Midnight blue"), "#2d2a4a"}, {N_("Dark blue"), "#000066"},
    {N_("Ultramarine"), "#0000c4"},   {N_("Purple"), "#6a3d9a"},
    {N_("Lavender"), "#c8a2c8"},      {N_("Pink"), "#e75480"},
    {N_("Tomato"), "#e5433a"},        {N_("Straw"), "#fad85a"},
    {N_("Brick red"), "#bd3d44"},     {N_("Cyan"), "#19b6ef"},
    {N_("Leaf green"), "#3f9c35"},    {N_("Bottle green"), "#006a4e"},
    {N_("Electric blue"), "#0000ff"}, {N_("Denim"), "#3e5ea8"},
    {N_("Ocean blue"), "#005b8f"},    {N_("Bright blue"), "#0a5ff0"},
    {N_("Cobalt"), "#2a47a0"},        {N_("Deep red"), "#bf0000"},
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Encoded(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double LabF(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

const std::vector<std::pair<std::string_view, Lab>>& TableLabs() {
    static const std::vector<std::pair<std::string_view, Lab>> labs = [] {
        std::vector<std::pair<std::string_view, Lab>> made;
        for (const TableColor& entry : kTable) {
            made.emplace_back(entry.name, ToLab(engine::Color::FromHex(entry.hex)));
        }
        return made;
    }();
    return labs;
}

// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

}  // namespace

Lab ToLab(engine::Color color) {
    const double r = Linear(std::clamp(double(color.r), 0.0, 1.0));
    const double g = Linear(std::clamp(double(color.g), 0.0, 1.0));
    const double b = Linear(std::clamp(double(color.b), 0.0, 1.0));
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b);
    const double c2 = std::hypot(y.a, y.b);
    const double meanC7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a;
    const double a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b);
    const double cp2 = std::hypot(a2, y.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x.b, a1);
    const double h2 = hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double meanL = (x.L + y.L) / 2;
    const double meanCp = (cp1 + cp2) / 2;
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180) {
            meanH = (h1 + h2) / 2;
        } else {
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) +
                     0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                     0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
    const double sl =
        1 + 0.015 * (meanL - 50) * (meanL - 50) / std::sqrt(20 + (meanL - 50) * (meanL - 50));
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

std::string_view ColorName(engine::Color color) {
    const Lab lab = ToLab(color);
    const auto& labs = TableLabs();
    const auto nearest =
        std::min_element(labs.begin(), labs.end(), [&](const auto& one, const auto& other) {
            return DeltaE2000(lab, one.second) < DeltaE2000(lab, other.second);
        });
    return nearest->first;
}

std::vector<std::string_view> ColorTableNames() {
    std::vector<std::string_view> names;
    for (const TableColor& entry : kTable) {
        names.push_back(entry.name);
    }
    return names;
}

std::vector<std::string> ColorNames(const std::vector<engine::Color>& colors) {
    std::vector<std::string> names;
    names.reserve(colors.size());
    for (engine::Color color : colors) {
        names.emplace_back(ColorName(color));
    }
    return names;
}

std::string_view VisionName(ColorVision vision) {
    switch (vision) {
        case ColorVision::Protanopia:
            return "protanopia";
        case ColorVision::Deuteranopia:
            return "deuteranopia";
        case ColorVision::Tritanopia:
            return "tritanopia";
    }
    return "";
}

engine::Color SimulateVision(engine::Color color, ColorVision vision) {
    const Matrix& m = vision == ColorVision::Protanopia     ? kProtanopia
                      : vision == ColorVision::Deuteranopia ? kDeuteranopia
                                                            : kTritanopia;
    const double in[3] = {Linear(std::clamp(double(color.r), 0.0, 1.0)),
                          Linear(std::clamp(double(color.g), 0.0, 1.0)),
                          Linear(std::clamp(double(color.b), 0.0, 1.0))};
    double out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    }
    return {static_cast<float>(Encoded(out[0])), static_cast<float>(Encoded(out[1])),
            static_cast<float>(Encoded(out[2])), color.a};
}

std::vector<CollapsedPair> CollapsedPairs(const std::vector<engine::Color>& colors) {
    std::vector<CollapsedPair> pairs;
    for (ColorVision vision :
         {ColorVision::Protanopia, ColorVision::Deuteranopia, ColorVision::Tritanopia}) {
        std::vector<Lab> seen;
        for (engine::Color color : colors) {
            seen.push_back(ToLab(SimulateVision(color, vision)));
        }
        for (int i = 0; i < int(seen.size()); ++i) {
            for (int j = i + 1; j < int(seen.size()); ++j) {
                const double d = DeltaE2000(seen[i], seen[j]);
                if (d < kCollapseDeltaE) {
                    pairs.push_back({vision, i, j, d});
                }
            }
        }
    }
    return pairs;
}

}  // namespace game
