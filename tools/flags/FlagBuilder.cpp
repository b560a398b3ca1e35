#include "tools/flags/FlagBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Svg.h"
#include "tools/flags/Layering.h"
#include "tools/flags/Mask.h"
#include "tools/flags/Normalise.h"
#include "tools/flags/SvgProperties.h"

namespace flags {
namespace {

using engine::Image;
using engine::Log;
using engine::SvgDocument;

constexpr int kRemoved = -1;

std::string Serialise(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string PartId(std::size_t part) {
    return fmt::format("part{}", part);
}

// Each part rasterised alone, and the parts that draw nothing at any size left out.
struct Sampling {
    std::vector<Sample> samples;
    std::vector<Mask> reach;        // per sample: where it draws anything at all
    std::vector<int> sampleOfPart;  // per part: its sample, or kRemoved
};

Mask Threshold(const Image& image, int minAlpha) {
    Mask mask(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] >= minAlpha)
                mask.Set(x, y);
        }
    }
    return mask;
}

Sampling SampleParts(const SvgDocument& document, const NormalisedFlag& flag) {
    Sampling out;
    const int fullWidth = static_cast<int>(std::lround(flag.width));
    const int fullHeight = static_cast<int>(std::lround(flag.height));
    for (std::size_t i = 0; i < flag.parts.size(); ++i) {
        const std::string id = PartId(i);
        const std::optional<Image> alone =
            document.RenderElements({&id, 1}, kAnalysisWidth, kAnalysisHeight);
        Mask drawn(kAnalysisWidth, kAnalysisHeight), reach(kAnalysisWidth, kAnalysisHeight);
        if (alone) {
            drawn = Threshold(*alone, 128);
            reach = Threshold(*alone, 1);
        }
        if (reach.empty()) {
            const std::optional<Image> full =
                document.RenderElements({&id, 1}, fullWidth, fullHeight);
            if (full && Threshold(*full, 1).empty()) {
                out.sampleOfPart.push_back(kRemoved);
                continue;
            }
        }
        out.sampleOfPart.push_back(static_cast<int>(out.samples.size()));
        out.samples.push_back({flag.parts[i].colour, std::move(drawn)});
        out.reach.push_back(std::move(reach));
    }
    return out;
}

struct Step {
    int layer;  // index into the layering's layers, or kDecoration
    std::vector<int> samples;
    Mask reach;
};

// The document order cut into runs of one layer (or of decoration). A run joins an earlier step
// of its own layer when nothing in the steps it passes reaches where it draws: then drawing it
// earlier changes nothing, and the game has fewer pictures to stack.
std::vector<Step> PaintSteps(const Layering& layering, const Sampling& sampling) {
    std::vector<Step> steps;
    for (std::size_t s = 0; s < sampling.samples.size(); ++s) {
        const int layer = layering.layerOfPart[s];
        if (!steps.empty() && steps.back().layer == layer) {
            steps.back().samples.push_back(static_cast<int>(s));
            steps.back().reach.Add(sampling.reach[s]);
            continue;
        }
        Step run{layer, {static_cast<int>(s)}, sampling.reach[s]};
        auto joined = steps.rend();
        for (auto earlier = steps.rbegin(); earlier != steps.rend(); ++earlier) {
            if (earlier->layer == layer) {
                joined = earlier;
                break;
            }
            if (Overlaps(earlier->reach, run.reach))
                break;
        }
        if (joined == steps.rend()) {
            steps.push_back(std::move(run));
        } else {
            joined->samples.push_back(static_cast<int>(s));
            joined->reach.Add(run.reach);
        }
    }
    return steps;
}

// An element alone in a plain group (a placed marker, an expanded use) is named by that group,
// so that a run of such groups can share one id.
pugi::xml_node Lifted(pugi::xml_node node) {
    for (pugi::xml_node parent = node.parent();
         std::string_view(parent.name()) == "g" && parent.parent().parent() &&
         parent.first_child() == node && parent.last_child() == node;
         parent = node.parent())
        node = parent;
    return node;
}

// Gives the step's elements their ids. Elements that are consecutive siblings share one group,
// so the game renders one id where it can.
std::vector<std::string> NameElements(std::vector<pugi::xml_node> nodes,
                                      const std::function<std::string()>& nextId) {
    std::transform(nodes.begin(), nodes.end(), nodes.begin(), Lifted);
    std::vector<std::string> ids;
    for (std::size_t first = 0; first < nodes.size();) {
        std::size_t last = first;
        while (last + 1 < nodes.size() && nodes[last].next_sibling() == nodes[last + 1]) ++last;
        const std::string id = nextId();
        pugi::xml_node named = nodes[first];
        if (last > first) {
            named = nodes[first].parent().insert_child_before("g", nodes[first]);
            for (std::size_t i = first; i <= last; ++i) {
                nodes[i].remove_attribute("id");
                named.append_move(nodes[i]);
            }
        }
        named.remove_attribute("id");
        named.prepend_attribute("id").set_value(id.c_str());
        ids.push_back(id);
        first = last + 1;
    }
    return ids;
}

std::optional<Image> Render(const SvgDocument& document, int width, int height,
                            std::span<const std::string> elements = {}) {
    return elements.empty() ? document.Render(width, height)
                            : document.RenderElements(elements, width, height);
}

double Difference(const std::optional<Image>& a, const std::optional<Image>& b) {
    return a && b ? DifferingShare(*a, *b) : 1.0;
}

}  // namespace

double Reproduction::Worst() const {
    return std::max({analysis, full, painted});
}

double DifferingShare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.empty())
        return 1.0;
    const auto premultiplied = [](const std::uint8_t* p, int channel) {
        return channel == 3 ? p[3] : (p[channel] * p[3] + 127) / 255;
    };
    std::size_t differing = 0;
    const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = a.pixels.data() + i * 4;
        const std::uint8_t* q = b.pixels.data() + i * 4;
        for (int c = 0; c < 4; ++c) {
            if (std::abs(premultiplied(p, c) - premultiplied(q, c)) > kPixelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

double Complexity(std::span<const BuiltLayer> layers) {
    constexpr double kComfortable = 0.1;
    double total = 0;
    for (const BuiltLayer& layer : layers) {
        const double small =
            std::max(0.0, std::log2(kComfortable / std::max(layer.coverage, 1e-6)));
        const double thin = layer.coverage > 0 ? 1 - layer.core / layer.coverage : 1;
        total += 1 + 0.5 * small + thin;
    }
    return std::round(total * 100) / 100;
}

std::optional<BuiltFlag> BuildFlag(std::string_view svg, std::string_view name,
                                   const FlagOverrides& overrides) {
    std::optional<NormalisedFlag> flag = Normalise(svg, name);
    const std::unique_ptr<SvgDocument> original = SvgDocument::FromText(svg, std::string(name));
    if (!flag || !original)
        return std::nullopt;
    for (std::size_t i = 0; i < flag->parts.size(); ++i) {
        flag->parts[i].node.remove_attribute("id");
        flag->parts[i].node.prepend_attribute("id").set_value(PartId(i).c_str());
    }
    const std::unique_ptr<SvgDocument> sampled =
        SvgDocument::FromText(Serialise(*flag->document), std::string(name));
    if (!sampled)
        return std::nullopt;
    const Sampling sampling = SampleParts(*sampled, *flag);
    const Layering layering = LayerFlag(sampling.samples, overrides);

    std::vector<Part> parts;  // those that draw, one per sample
    for (std::size_t i = 0; i < flag->parts.size(); ++i) {
        if (sampling.sampleOfPart[i] == kRemoved)
            flag->parts[i].node.parent().remove_child(flag->parts[i].node);
        else
            parts.push_back(flag->parts[i]);
    }
    for (std::size_t s = 0; s < parts.size(); ++s) {
        if (const int layer = layering.layerOfPart[s]; layer != kDecoration)
            SetProperty(parts[s].node, parts[s].stroke ? "stroke" : "fill",
                        Hex(layering.layers[layer].colour));
    }

    BuiltFlag built;
    built.name = name;
    built.width = flag->width;
    built.height = flag->height;
    for (std::size_t l = 0; l < layering.layers.size(); ++l) {
        const Layer& layer = layering.layers[l];
        built.layers.push_back(
            {static_cast<int>(l) + 1, layer.colour, {}, layer.coverage, layer.core});
    }
    std::vector<int> handles(layering.layers.size(), 0);
    int decorations = 0;
    for (const Step& step : PaintSteps(layering, sampling)) {
        std::vector<pugi::xml_node> nodes;
        for (std::size_t i = 0; i < step.samples.size(); ++i) {
            const Part& part = parts[step.samples[i]];
            const bool rejoin = step.layer == kDecoration && i > 0 && part.fillPart >= 0 &&
                                sampling.sampleOfPart[part.fillPart] == step.samples[i - 1] &&
                                nodes.back().next_sibling() == part.node;
            if (rejoin)
                RejoinPaints(nodes.back(), part.node);
            else
                nodes.push_back(part.node);
        }
        const bool decoration = step.layer == kDecoration;
        const std::vector<std::string> ids = NameElements(nodes, [&] {
            return decoration ? fmt::format("D{}", decorations++)
                              : fmt::format("L{}-{}", step.layer + 1, handles[step.layer]++);
        });
        built.paint.push_back({decoration ? 0 : step.layer + 1, ids});
        if (!decoration) {
            std::vector<std::string>& elements = built.layers[step.layer].elements;
            elements.insert(elements.end(), ids.begin(), ids.end());
        }
    }
    built.svg = Serialise(*flag->document);
    built.complexity = Complexity(built.layers);

    const std::unique_ptr<SvgDocument> processed = SvgDocument::FromText(built.svg, built.name);
    if (!processed)
        return std::nullopt;
    std::vector<std::string> painted;
    for (const PaintStep& step : built.paint)
        painted.insert(painted.end(), step.elements.begin(), step.elements.end());
    const int fullWidth = static_cast<int>(std::lround(built.width));
    const int fullHeight = static_cast<int>(std::lround(built.height));
    const std::optional<Image> small = Render(*original, kAnalysisWidth, kAnalysisHeight);
    const std::optional<Image> full = Render(*original, fullWidth, fullHeight);
    built.reproduction.analysis =
        Difference(small, Render(*processed, kAnalysisWidth, kAnalysisHeight));
    built.reproduction.full = Difference(full, Render(*processed, fullWidth, fullHeight));
    built.reproduction.painted =
        painted.empty() ? Difference(full, Image(fullWidth, fullHeight))
                        : Difference(full, Render(*processed, fullWidth, fullHeight, painted));
    if (small)
        built.picture = *small;
    built.layerOfPixel.assign(static_cast<std::size_t>(kAnalysisWidth) * kAnalysisHeight, kNoPart);
    for (std::size_t p = 0; p < layering.owner.size(); ++p) {
        if (const int owner = layering.owner[p]; owner >= 0)
            built.layerOfPixel[p] = layering.layerOfPart[owner];
    }
    return built;
}

}  // namespace flags
