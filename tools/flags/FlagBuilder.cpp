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

// Turns the normalised document into the processed one: parts that draw nothing go, layer parts
// take their layer's colour, the paint steps get their element ids, and uses whose expansion
// stays decoration come back.
class Writer {
public:
    Writer(NormalisedFlag& flag, const Sampling& sampling, const Layering& layering)
        : flag_(flag), sampling_(sampling), layering_(layering) {
        // A use may only come back while its target still draws all it drew.
        for (const Expansion& expansion : flag.expansions) intact_.push_back(&expansion);
        for (std::size_t i = 0; i < flag.parts.size(); ++i) {
            const pugi::xml_node node = flag.parts[i].node;
            if (sampling.sampleOfPart[i] != kRemoved) {
                parts_.push_back(flag.parts[i]);
                continue;
            }
            std::erase_if(intact_, [&](const Expansion* e) { return IsAncestor(e->target, node); });
            node.parent().remove_child(node);
        }
    }

    void Write(BuiltFlag& built) {
        for (std::size_t s = 0; s < parts_.size(); ++s) {
            if (const int layer = layering_.layerOfPart[s]; layer != kDecoration)
                SetProperty(parts_[s].node, parts_[s].stroke ? "stroke" : "fill",
                            Hex(layering_.layers[layer].colour));
        }
        const std::vector<Step> steps = PaintSteps(layering_, sampling_);
        FindUsesToPutBack(steps);
        std::vector<int> handles(layering_.layers.size(), 0);
        int decorations = 0;
        for (const Step& step : steps) {
            const bool decoration = step.layer == kDecoration;
            const std::vector<std::string> ids = NameElements(Elements(step), [&] {
                return decoration ? fmt::format("D{}", decorations++)
                                  : fmt::format("L{}-{}", step.layer + 1, handles[step.layer]++);
            });
            built.paint.push_back({decoration ? 0 : step.layer + 1, ids});
            if (!decoration) {
                std::vector<std::string>& elements = built.layers[step.layer].elements;
                elements.insert(elements.end(), ids.begin(), ids.end());
            }
        }
        for (std::size_t k = 0; k < putBack_.size(); ++k) PutBack(*putBack_[k], k);
        RemoveUnusedDefinitions(flag_.document->document_element());
        built.svg = Serialise(*flag_.document);
    }

private:
    // A use comes back when everything its expansion draws is decoration of one step, its
    // target is intact and no other use put back holds the one or the other.
    void FindUsesToPutBack(const std::vector<Step>& steps) {
        std::vector<int> stepOfSample(parts_.size());
        for (std::size_t t = 0; t < steps.size(); ++t) {
            for (int s : steps[t].samples) stepOfSample[s] = static_cast<int>(t);
        }
        useOfSample_.assign(parts_.size(), nullptr);
        for (const Expansion* expansion : intact_) {
            if (std::any_of(putBack_.begin(), putBack_.end(), [&](const Expansion* other) {
                    return IsAncestor(other->group, expansion->group) ||
                           IsAncestor(other->group, expansion->target) ||
                           IsAncestor(expansion->group, other->target);
                }))
                continue;
            std::vector<int> inside;
            for (std::size_t s = 0; s < parts_.size(); ++s) {
                if (IsAncestor(expansion->group, parts_[s].node))
                    inside.push_back(static_cast<int>(s));
            }
            const bool decoration =
                !inside.empty() && std::all_of(inside.begin(), inside.end(), [&](int s) {
                    return layering_.layerOfPart[s] == kDecoration &&
                           stepOfSample[s] == stepOfSample[inside.front()];
                });
            if (!decoration)
                continue;
            putBack_.push_back(expansion);
            for (int s : inside) useOfSample_[s] = expansion;
        }
    }

    // The step's elements in document order: a use put back stands for everything it draws, and
    // a decoration shape split into fill and stroke is one element again.
    std::vector<pugi::xml_node> Elements(const Step& step) {
        std::vector<pugi::xml_node> nodes;
        for (std::size_t i = 0; i < step.samples.size(); ++i) {
            const int s = step.samples[i];
            if (const Expansion* expansion = useOfSample_[s]) {
                if (i == 0 || useOfSample_[step.samples[i - 1]] != expansion)
                    nodes.push_back(expansion->group);  // named now, made a use again at the end
                continue;
            }
            const Part& part = parts_[s];
            const bool rejoin = step.layer == kDecoration && i > 0 && part.fillPart >= 0 &&
                                sampling_.sampleOfPart[part.fillPart] == step.samples[i - 1] &&
                                nodes.back().next_sibling() == part.node;
            if (rejoin)
                RejoinPaints(nodes.back(), part.node);
            else
                nodes.push_back(part.node);
        }
        return nodes;
    }

    // The use replaces its group, keeping any id the group was given; it names its target by the
    // target's id now, or by a new one.
    static void PutBack(const Expansion& expansion, std::size_t index) {
        pugi::xml_node target = expansion.target;
        if (!*target.attribute("id").value())
            target.append_attribute("id").set_value(fmt::format("U{}", index).c_str());
        const std::string href = std::string("#") + target.attribute("id").value();
        pugi::xml_node parent = expansion.group.parent();
        pugi::xml_node use = parent.insert_child_before("use", expansion.group);
        if (const pugi::xml_attribute id = expansion.group.attribute("id"))
            use.append_attribute("id").set_value(id.value());
        for (const auto& [attribute, value] : expansion.use) {
            const bool names = attribute == "href" || attribute == "xlink:href";
            if (attribute != "id")
                use.append_attribute(attribute.c_str())
                    .set_value(names ? href.c_str() : value.c_str());
        }
        parent.remove_child(expansion.group);
    }

    NormalisedFlag& flag_;
    const Sampling& sampling_;
    const Layering& layering_;
    std::vector<Part> parts_;                    // those that draw, one per sample
    std::vector<const Expansion*> intact_;       // expansions whose target lost nothing
    std::vector<const Expansion*> putBack_;      // to become uses again, in document order
    std::vector<const Expansion*> useOfSample_;  // per sample: the use put back that draws it
};

// Measures how far the processed document, and its paint steps composited, are from the
// original; keeps the original's small picture for the contact sheet.
bool Check(const SvgDocument& original, BuiltFlag& built) {
    const std::unique_ptr<SvgDocument> processed = SvgDocument::FromText(built.svg, built.name);
    if (!processed)
        return false;
    std::vector<std::string> painted;
    for (const PaintStep& step : built.paint)
        painted.insert(painted.end(), step.elements.begin(), step.elements.end());
    const int fullWidth = static_cast<int>(std::lround(built.width));
    const int fullHeight = static_cast<int>(std::lround(built.height));
    const std::optional<Image> small = Render(original, kAnalysisWidth, kAnalysisHeight);
    const std::optional<Image> full = Render(original, fullWidth, fullHeight);
    built.reproduction.analysis =
        Difference(small, Render(*processed, kAnalysisWidth, kAnalysisHeight));
    built.reproduction.full = Difference(full, Render(*processed, fullWidth, fullHeight));
    built.reproduction.painted =
        painted.empty() ? Difference(full, Image(fullWidth, fullHeight))
                        : Difference(full, Render(*processed, fullWidth, fullHeight, painted));
    if (small)
        built.picture = *small;
    return true;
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

    BuiltFlag built;
    built.name = name;
    built.width = flag->width;
    built.height = flag->height;
    for (std::size_t l = 0; l < layering.layers.size(); ++l) {
        const Layer& layer = layering.layers[l];
        built.layers.push_back(
            {static_cast<int>(l) + 1, layer.colour, {}, layer.coverage, layer.core});
    }
    Writer(*flag, sampling, layering).Write(built);
    built.complexity = Complexity(built.layers);
    if (!Check(*original, built))
        return std::nullopt;
    built.layerOfPixel.assign(layering.owner.size(), kNoPart);
    for (std::size_t p = 0; p < layering.owner.size(); ++p) {
        if (const int owner = layering.owner[p]; owner >= 0)
            built.layerOfPixel[p] = layering.layerOfPart[owner];
    }
    return built;
}

}  // namespace flags
