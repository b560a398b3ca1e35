/*
 * Rewrites an SVG flag into a plainer tree and lists the parts it paints. Normalise parses the
 * text and changes the document in place: uses become groups, colours become hex, markers become
 * drawn groups, undrawn elements go, and a fill and a stroke on one shape become two shapes. The
 * order matters, as later steps rely on what earlier ones settled; inherited values, for instance,
 * are right only once uses have become real ancestors. CollectParts then reads the finished tree
 * in paint order. RejoinPaints takes back one split, and RemoveUnusedDefinitions is also used
 * within Normalise for the clean-up.
 */
#include "tools/flags/Normalise.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tools/flags/PathVertices.h"
#include "tools/flags/SvgProperties.h"

namespace flags {
namespace {

using engine::Log;

// SplitPaints takes these off the fill half and RejoinPaints copies them back. A stroke property
// missing from the list would stay behind on the fill and not return with the stroke.
constexpr std::array<std::string_view, 8> kStrokeProperties{
    "stroke",          "stroke-width",      "stroke-opacity",   "stroke-linecap",
    "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset"};
// The order is fixed: MarkerExpander uses the index, 0 for the first vertex, 1 for those between
// and 2 for the last.
constexpr std::array<std::string_view, 3> kMarkers{"marker-start", "marker-mid", "marker-end"};
// The ancestor test in ExpandUse sees a target that encloses the use itself. Two groups that use
// each other can still keep copying through a use outside them, and this limit ends that.
constexpr int kMaxUseDepth = 16;

using IdMap = std::map<std::string, pugi::xml_node, std::less<>>;

// Calls visit on every element that is drawn where it stands (definitions are skipped), parents
// before children. visit returns false to keep out of an element's children.
void ForEachDrawn(pugi::xml_node parent, const std::function<bool(pugi::xml_node)>& visit) {
    for (pugi::xml_node child = parent.first_child(); child;) {
        // Read before the visit, because visit may remove the child (RemoveUndrawn) or insert a
        // sibling behind it (SplitPaints), and that new sibling must not be visited.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && !IsDefinition(child) && visit(child))
            ForEachDrawn(child, visit);
        child = next;
    }
}

// When an id occurs twice, emplace keeps the first element in document order. The map holds node
// handles, so it has to be updated or built anew when elements are replaced.
IdMap CollectIds(pugi::xml_node root) {
    IdMap ids;
    for (pugi::xpath_node found : root.select_nodes("//*[@id]"))
        ids.emplace(found.node().attribute("id").value(), found.node());
    return ids;
}

// ---- uses -------------------------------------------------------------------------------------

void StripCopiedIds(pugi::xml_node copy) {
    // Definitions keep theirs: a copied clip path is the same clip path, wherever it is found.
    if (!IsDefinition(copy))
        copy.remove_attribute("id");
    // Without this, the original and its copy would share an id, and a reference to it could mean
    // either.
    for (pugi::xml_node child : copy.children()) StripCopiedIds(child);
}

// A use draws its target as if it were a group with the use's transform, moved by (x, y), whose
// properties the target inherits; so that is what it becomes. Returns that group (empty when the
// use draws nothing), or nullopt when the use is left as it is.
std::optional<pugi::xml_node> ExpandUse(pugi::xml_node use, IdMap& ids, std::string_view name,
                                        std::vector<Expansion>& expansions) {
    const std::optional<std::string> targetId = HrefId(use);
    const auto target = targetId ? ids.find(*targetId) : ids.end();
    if (target == ids.end()) {
        Log::Warn("flags: {}: a use names no element ({}); it draws nothing", name,
                  targetId.value_or("no href"));
        // An empty node, unlike nullopt, makes ExpandUses remove the use.
        return pugi::xml_node{};
    }
    // A copy of an ancestor would hold the use again, without end. Definitions and nested svg
    // elements are not drawn like a plain group, so a group cannot stand in for them.
    if (IsAncestor(target->second, use) || IsDefinition(target->second) ||
        std::string_view(target->second.name()) == "svg") {
        Log::Warn("flags: {}: the use of #{} is not expanded", name, *targetId);
        return std::nullopt;
    }
    // Inserted at the place of the use, so the paint order stays the same.
    pugi::xml_node group = use.parent().insert_child_before("g", use);
    std::string transform = use.attribute("transform").value();
    const double x = LeadingNumber(use.attribute("x").value()).value_or(0);
    const double y = LeadingNumber(use.attribute("y").value()).value_or(0);
    // The shift goes after the use's own transform and so is measured in its units: scale(2) with
    // x=10 moves the target 20 units in the parent's space.
    if (x != 0 || y != 0)
        transform += fmt::format("{}translate({:g} {:g})", transform.empty() ? "" : " ", x, y);
    // What remains, such as fill, style or id, goes on the group, where the target inherits it.
    // Position and transform are already in the combined transform, and the link has been
    // followed.
    for (const pugi::xml_attribute attribute : use.attributes()) {
        const std::string_view key = attribute.name();
        if (key == "x" || key == "y" || key == "width" || key == "height" || key == "href" ||
            key == "xlink:href" || key == "transform")
            continue;
        group.append_attribute(attribute.name()).set_value(attribute.value());
    }
    if (!transform.empty())
        group.append_attribute("transform").set_value(transform.c_str());
    StripCopiedIds(group.append_copy(target->second));
    if (const char* id = group.attribute("id").value(); *id)
        ids[id] = group;  // another use may name this one
    // Keeps the original target and all attributes of the use, including those left off the group,
    // since the use itself is about to be removed.
    Expansion& expansion = expansions.emplace_back();
    expansion.group = group;
    expansion.target = target->second;
    for (const pugi::xml_attribute attribute : use.attributes())
        expansion.use.emplace_back(attribute.name(), attribute.value());
    return group;
}

// Goes through the whole tree, definitions included. The depth grows with each expansion inside an
// expansion, not with ordinary nesting of elements.
void ExpandUses(pugi::xml_node parent, IdMap& ids, std::string_view name, int depth,
                std::vector<Expansion>& expansions) {
    if (depth > kMaxUseDepth) {
        Log::Warn("flags: {}: uses nested deeper than {}; the rest is dropped", name, kMaxUseDepth);
        return;
    }
    for (pugi::xml_node child = parent.first_child(); child;) {
        // The child may be removed below, and its link to the next sibling would go with it.
        const pugi::xml_node next = child.next_sibling();
        if (std::string_view(child.name()) != "use") {
            ExpandUses(child, ids, name, depth, expansions);
        } else if (const std::optional<pugi::xml_node> group =
                       ExpandUse(child, ids, name, expansions)) {
            parent.remove_child(child);
            // The copied target can contain uses of its own, which are expanded in turn.
            if (*group)
                ExpandUses(*group, ids, name, depth + 1, expansions);
        }
        child = next;
    }
}

// ---- inherited properties and colours ---------------------------------------------------------

// The initial values of the inherited properties that decide how a shape paints.
const std::map<std::string_view, std::string_view> kInitial{
    {"fill", "#000000"},          {"fill-opacity", "1"},        {"fill-rule", "nonzero"},
    {"stroke", "none"},           {"stroke-width", "1"},        {"stroke-opacity", "1"},
    {"stroke-linecap", "butt"},   {"stroke-linejoin", "miter"}, {"stroke-miterlimit", "4"},
    {"stroke-dasharray", "none"}, {"stroke-dashoffset", "0"},   {"marker-start", "none"},
    {"marker-mid", "none"},       {"marker-end", "none"},       {"visibility", "visible"},
    {"paint-order", "normal"}};

// The value an element has for an inherited property: its own, or its nearest ancestor's.
std::optional<std::string> Inherited(pugi::xml_node element, std::string_view property) {
    // The walk ends at the document node, which is not an element. An explicit "inherit" counts as
    // no value, so the search goes on upwards.
    for (pugi::xml_node e = element; e.type() == pugi::node_element; e = e.parent()) {
        std::optional<std::string> own = Property(e, property);
        // The marker shorthand sets all three marker properties; the specific property on the same
        // element is asked first.
        if (!own && property.starts_with("marker-"))
            own = Property(e, "marker");
        if (own && *own != "inherit")
            return own;
    }
    return std::nullopt;
}

std::string InheritedOrInitial(pugi::xml_node element, std::string_view property) {
    // at() throws for a property that kInitial lacks, so a property asked for here must have its
    // entry there.
    return Inherited(element, property).value_or(std::string(kInitial.at(property)));
}

// Colours written "#rrggbb" wherever they are set, currentColor resolved to the colour it means
// (the element's own color, which is resolved first; for color itself, its parent's).
void NormaliseColours(pugi::xml_node element) {
    // The order counts: color comes first, so a fill of currentColor on the same element finds it
    // already resolved. Parents are done before children for the same reason.
    for (std::string_view property : {"color", "fill", "stroke", "stop-color"}) {
        std::optional<std::string> value = Property(element, property);
        if (!value)
            continue;
        if (*value == "currentColor" || *value == "currentcolor") {
            const pugi::xml_node from = property == "color" ? element.parent() : element;
            // With no color set on any ancestor, black stands in.
            value = Inherited(from, "color").value_or("#000000");
        }
        // Values that are not colours, such as none or a gradient reference, stay as written.
        if (const std::optional<Rgb> rgb = ParseColour(*value))
            SetProperty(element, property, Hex(*rgb));
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element)
            NormaliseColours(child);
    }
}

// ---- markers ----------------------------------------------------------------------------------

double Fraction(const std::optional<std::string>& text) {
    // An opacity that is missing or does not start with a number counts as 1, fully opaque.
    return std::clamp(LeadingNumber(text.value_or("1")).value_or(1), 0.0, 1.0);
}

double Opacity(pugi::xml_node element) {
    // Opacity is not inherited, so only the element's own value is asked.
    return Fraction(Property(element, "opacity"));
}

// A stroke width in user units: a plain number, px or pt.
std::optional<double> StrokeWidth(pugi::xml_node shape) {
    const std::string text = InheritedOrInitial(shape, "stroke-width");
    const std::optional<double> number = LeadingNumber(text);
    if (!number)
        return std::nullopt;
    // At 96 px and 72 pt to the inch, 3pt is 4 user units.
    if (text.ends_with("pt"))
        return *number * 4 / 3;
    // Other units, such as % or em, give nullopt, and the markers of that shape are then left
    // unexpanded.
    if (text.find_first_not_of("0123456789.+-eE") == std::string::npos || text.ends_with("px"))
        return number;
    return std::nullopt;
}

// Replaces the markers of a path by groups drawn at its vertices. Its id map is built when it is
// constructed, so uses must be expanded before that; clip paths it adds are entered in the same
// map.
class MarkerExpander {
public:
    MarkerExpander(pugi::xml_node root, std::string_view name)
        : root_(root), ids_(CollectIds(root)), name_(name) {}

    void Expand(pugi::xml_node shape) {
        std::array<pugi::xml_node, 3> markers;
        for (std::size_t i = 0; i < kMarkers.size(); ++i) markers[i] = Marker(shape, kMarkers[i]);
        // Leaves before the support test, so that shapes without markers cause no warning.
        if (std::none_of(markers.begin(), markers.end(), [](auto m) { return bool(m); }))
            return;
        const std::optional<double> scale = Supported(shape, markers);
        // The vertices come from the d attribute, which a path has; Supported refuses other
        // shapes.
        const std::optional<std::vector<Point>> vertices =
            PathVertices(shape.attribute("d").value());
        if (!scale || !vertices) {
            Log::Warn("flags: {}: markers of a {} are not expanded", name_, shape.name());
            return;
        }
        // Each instance goes behind the one before it, so markers paint over the shape and in
        // vertex order.
        pugi::xml_node after = shape;
        for (std::size_t i = 0; i < vertices->size(); ++i) {
            // Of three vertices the first gets the start marker, the second the mid and the third
            // the end. A single vertex is both first and last and gets both of those.
            const bool first = i == 0, last = i + 1 == vertices->size();
            if (first && markers[0])
                after = Place(markers[0], (*vertices)[i], *scale, after);
            if (!first && !last && markers[1])
                after = Place(markers[1], (*vertices)[i], *scale, after);
            if (last && markers[2])
                after = Place(markers[2], (*vertices)[i], *scale, after);
        }
        // The shorthand has to go too, as Inherited falls back on it and would report the markers
        // as still there.
        RemoveProperty(shape, "marker");
        for (std::string_view marker : kMarkers) {
            RemoveProperty(shape, marker);
            if (InheritedOrInitial(shape, marker) != "none")
                SetProperty(shape, marker, "none");  // a group's markers would still reach it
        }
    }

private:
    pugi::xml_node Marker(pugi::xml_node shape, std::string_view property) {
        const std::optional<std::string> id = UrlId(InheritedOrInitial(shape, property));
        if (!id)
            return {};
        const auto marker = ids_.find(*id);
        if (marker == ids_.end() || std::string_view(marker->second.name()) != "marker") {
            Log::Warn("flags: {}: {} names no marker (#{})", name_, property, *id);
            return {};
        }
        return marker->second;
    }

    // The scale of the markers' units, when the builder can place them: paths only, and markers
    // without a viewBox or an automatic orientation (the flags need no more).
    std::optional<double> Supported(pugi::xml_node shape, const std::array<pugi::xml_node, 3>& ms) {
        if (std::string_view(shape.name()) != "path")
            return std::nullopt;
        // Marker units follow the stroke width unless markerUnits says userSpaceOnUse; that is the
        // default in SVG.
        bool byStroke = false;
        for (pugi::xml_node marker : ms) {
            if (!marker)
                continue;
            const std::string_view orient = marker.attribute("orient").value();
            if (marker.attribute("viewBox") || !(orient.empty() || orient == "0"))
                return std::nullopt;
            byStroke |=
                std::string_view(marker.attribute("markerUnits").value()) != "userSpaceOnUse";
        }
        // A stroke width that cannot be read matters only when some marker is scaled by it.
        if (!byStroke)
            return 1.0;
        return StrokeWidth(shape);
    }

    // Draws one marker as a group right after the given node and returns the group, which becomes
    // the next insertion point.
    pugi::xml_node Place(pugi::xml_node marker, Point at, double scale, pugi::xml_node after) {
        const double refX = LeadingNumber(marker.attribute("refX").value()).value_or(0);
        const double refY = LeadingNumber(marker.attribute("refY").value()).value_or(0);
        // Transforms apply from right to left: the reference point moves to the origin, is scaled,
        // then goes to the vertex. With refX 5, scale 2 and a vertex at (100, 50), the marker's
        // point (5, 0) lands on (100, 50).
        std::string transform = fmt::format("translate({:g} {:g})", at.x, at.y);
        if (scale != 1)
            transform += fmt::format(" scale({:g})", scale);
        if (refX != 0 || refY != 0)
            transform += fmt::format(" translate({:g} {:g})", -refX, -refY);
        pugi::xml_node instance = after.parent().insert_child_after("g", after);
        instance.append_attribute("transform").set_value(transform.c_str());
        // The marker's content inherits from the marker, not from where it is drawn.
        for (const auto& [property, initial] : kInitial) {
            // Only values that differ from what the group would inherit at its new place are
            // written. The comparison is one of text, which is why colours are normalised before
            // markers are expanded.
            const std::string wanted = InheritedOrInitial(marker, property);
            if (wanted != InheritedOrInitial(instance.parent(), property))
                SetProperty(instance, property, wanted);
        }
        // A marker hides its overflow unless told otherwise, so no overflow property means
        // clipping.
        const std::string overflow = Property(marker, "overflow").value_or("hidden");
        if (overflow != "visible" && overflow != "auto")
            instance.append_attribute("clip-path").set_value(ViewportClip(marker).c_str());
        for (pugi::xml_node child : marker.children()) StripCopiedIds(instance.append_copy(child));
        return instance;
    }

    // A marker draws clipped to its viewport; one clip path per marker serves every instance.
    std::string ViewportClip(pugi::xml_node marker) {
        // A marker with id "dot" gets the clip path "dot-viewport", which later instances find in
        // ids_.
        const std::string id = std::string(marker.attribute("id").value()) + "-viewport";
        if (!ids_.contains(id)) {
            pugi::xml_node defs = root_.child("defs");
            if (!defs)
                defs = root_.append_child("defs");
            pugi::xml_node clip = defs.append_child("clipPath");
            // The rectangle starts at the origin in the marker's own units, because a clip path is
            // applied in the coordinates of the group that names it. Width and height are 3 when
            // not given, the default in SVG.
            clip.append_attribute("id").set_value(id.c_str());
            pugi::xml_node rect = clip.append_child("rect");
            rect.append_attribute("width").set_value(
                marker.attribute("markerWidth").as_string("3"));
            rect.append_attribute("height").set_value(
                marker.attribute("markerHeight").as_string("3"));
            ids_.emplace(id, clip);
        }
        return "url(#" + id + ")";
    }

    pugi::xml_node root_;
    IdMap ids_;
    std::string_view name_;
};

void ExpandMarkers(pugi::xml_node root, std::string_view name) {
    // Listed before anything is placed: expansion inserts new shapes into the tree, which the walk
    // must not meet.
    std::vector<pugi::xml_node> shapes;
    ForEachDrawn(root, [&](pugi::xml_node element) {
        if (IsShape(element))
            shapes.push_back(element);
        return IsContainer(element);
    });
    MarkerExpander expander(root, name);
    for (pugi::xml_node shape : shapes) expander.Expand(shape);
}

// ---- fills and strokes ------------------------------------------------------------------------

bool HasEffect(pugi::xml_node element) {
    // A clip path is not counted: cutting the fill and the stroke separately looks the same as
    // cutting them together.
    for (std::string_view property : {"mask", "filter"}) {
        const std::optional<std::string> value = Property(element, property);
        if (value && *value != "none")
            return true;
    }
    return false;
}

std::string FillOf(pugi::xml_node shape) {
    if (std::string_view(shape.name()) == "line")
        return "none";  // a line has no inside
    return InheritedOrInitial(shape, "fill");
}

std::string StrokeOf(pugi::xml_node shape) {
    return InheritedOrInitial(shape, "stroke");
}

// Markers still on a shape are ones the builder could not place; the shape is then kept whole.
bool HasMarkers(pugi::xml_node shape) {
    return std::any_of(kMarkers.begin(), kMarkers.end(), [&](std::string_view marker) {
        return InheritedOrInitial(shape, marker) != "none";
    });
}

// A shape paints its fill, then its stroke over it: as two shapes in that order it looks the
// same, unless its own opacity or an effect composites both paints together.
// Returns each split shape's fill element with the new stroke element.
std::vector<std::pair<pugi::xml_node, pugi::xml_node>> SplitPaints(pugi::xml_node root,
                                                                   std::string_view name) {
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> splits;
    ForEachDrawn(root, [&](pugi::xml_node element) {
        if (!IsShape(element))
            return IsContainer(element);
        // A shape with a single paint has nothing to split.
        if (FillOf(element) == "none" || StrokeOf(element) == "none")
            return false;
        // At half opacity, two separate shapes would let the fill show through the inner half of
        // the stroke, which it does not do in one shape. Markers or another paint order would also
        // be lost or changed by splitting.
        if (Opacity(element) < 1 || HasEffect(element) || HasMarkers(element) ||
            InheritedOrInitial(element, "paint-order") != "normal") {
            Log::Debug("flags: {}: a {} keeps its fill and stroke together", name, element.name());
            return false;
        }
        // The copy goes right behind the original, so the stroke paints directly over its own fill
        // with nothing in between.
        pugi::xml_node stroke = element.parent().insert_copy_after(element, element);
        for (std::string_view property : kStrokeProperties) RemoveProperty(element, property);
        if (StrokeOf(element) != "none")
            SetProperty(element, "stroke", "none");  // its group's stroke would still reach it
        // Set explicitly, not just removed, because a fill inherited from a group would still
        // apply; so would the initial black.
        SetProperty(stroke, "fill", "none");
        RemoveProperty(stroke, "fill-opacity");
        RemoveProperty(stroke, "fill-rule");
        splits.emplace_back(element, stroke);
        return false;
    });
    return splits;
}

// ---- clean-up ---------------------------------------------------------------------------------

bool DrawsNothing(pugi::xml_node element) {
    // display: none hides the whole subtree, so it is tested for containers as well.
    if (Property(element, "display").value_or("") == "none")
        return true;
    if (!IsShape(element))
        return false;
    // Tested on shapes alone, because a visible child may stand inside a hidden group. The
    // inherited value already tells what applies to the shape.
    const std::string visibility = InheritedOrInitial(element, "visibility");
    return visibility == "hidden" || visibility == "collapse" ||
           (FillOf(element) == "none" && StrokeOf(element) == "none" && !HasMarkers(element));
}

void RemoveUndrawn(pugi::xml_node root) {
    ForEachDrawn(root, [](pugi::xml_node element) {
        if (DrawsNothing(element)) {
            element.parent().remove_child(element);
            // The element is gone, so the walk must not enter it.
            return false;
        }
        return IsContainer(element);
    });
}

void CollectReferences(pugi::xml_node element, std::set<std::string, std::less<>>& ids) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view key = attribute.name();
        if (key == "href" || key == "xlink:href") {
            if (std::optional<std::string> id = HrefId(element))
                ids.insert(*id);
            continue;
        }
        // One attribute may hold several references, as a style with both a fill and a stroke
        // gradient does; the search resumes behind each "url(" until none is left.
        for (std::string_view value = attribute.value();;) {
            const std::size_t at = value.find("url(");
            if (at == std::string_view::npos)
                break;
            if (std::optional<std::string> id = UrlId(value.substr(at)))
                ids.insert(*id);
            value.remove_prefix(at + 4);
        }
    }
    for (pugi::xml_node child : element.children()) CollectReferences(child, ids);
}

bool IsReferenceable(pugi::xml_node element) {
    // The defs element itself is no target; its children are judged one by one instead.
    return IsDefinition(element) && std::string_view(element.name()) != "defs";
}

using IdSet = std::set<std::string, std::less<>>;

IdSet References(pugi::xml_node root) {
    IdSet ids;
    CollectReferences(root, ids);
    return ids;
}

bool HoldsWanted(pugi::xml_node element, const IdSet& wanted) {
    // A definition stays when something inside it is wanted, even if its own id is not.
    if (wanted.contains(element.attribute("id").value()))
        return true;
    for (pugi::xml_node child : element.children()) {
        if (HoldsWanted(child, wanted))
            return true;
    }
    return false;
}

// Collects the definitions to drop, not looking inside one already dropped.
void CollectUnused(pugi::xml_node parent, const IdSet& wanted, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Inside defs any element can be unused, a plain path too. Elsewhere only definitions may
        // go, since other elements are drawn where they stand.
        const bool inDefs = std::string_view(parent.name()) == "defs";
        if ((inDefs || IsReferenceable(child)) && !HoldsWanted(child, wanted))
            out.push_back(child);
        else
            CollectUnused(child, wanted, out);
    }
}

void StripUnusedIds(pugi::xml_node root, const IdSet& keep) {
    // Must follow the removal of unused definitions, whose references would otherwise keep ids
    // alive.
    const IdSet referenced = References(root);
    for (pugi::xpath_node found : root.select_nodes("//*[@id]")) {
        const char* id = found.node().attribute("id").value();
        if (!referenced.contains(id) && !keep.contains(id))
            found.node().remove_attribute("id");
    }
}

// The targets of the uses Normalise expanded that the builder may put back.
IdSet ExpansionTargets(const std::vector<Expansion>& expansions) {
    IdSet targets;
    for (const Expansion& expansion : expansions)
        targets.insert(expansion.target.attribute("id").value());
    return targets;
}

// ---- parts ------------------------------------------------------------------------------------

std::vector<Part> CollectParts(
    pugi::xml_node root, const std::vector<std::pair<pugi::xml_node, pugi::xml_node>>& splits) {
    std::vector<Part> parts;
    ForEachDrawn(root, [&](pugi::xml_node element) {
        const std::string_view kind = element.name();
        if (IsContainer(element)) {
            // Such a container changes nothing about its children's look, so they become parts
            // themselves. With opacity or an effect it is composited as one picture and must stay
            // one part.
            if (Opacity(element) >= 1 && !HasEffect(element))
                return true;
            parts.push_back({element, std::nullopt});
        } else if (IsShape(element)) {
            const std::string fill = FillOf(element), stroke = StrokeOf(element);
            const bool strokeOnly = fill == "none";
            // Solid means one paint at full opacity. A shape SplitPaints left with both paints is
            // therefore not solid, and a gradient ends without a colour because ParseColour finds
            // none in it.
            const bool solid =
                (strokeOnly || stroke == "none") && Opacity(element) >= 1 &&
                Fraction(Inherited(element, strokeOnly ? "stroke-opacity" : "fill-opacity")) >= 1 &&
                !HasEffect(element) && !HasMarkers(element);
            parts.push_back({element,
                             solid ? ParseColour(strokeOnly ? stroke : fill) : std::nullopt,
                             strokeOnly});
        } else if (kind == "image" || kind == "text" || kind == "use" || kind == "foreignObject") {
            parts.push_back({element, std::nullopt});
        }
        return false;
    });
    // Links each stroke part to the index of its fill part. Halves inside a container that was
    // taken whole are not in the list and get no link.
    for (const auto& [fill, stroke] : splits) {
        const auto partOf = [&](pugi::xml_node node) {
            return std::find_if(parts.begin(), parts.end(),
                                [&](const Part& p) { return p.node == node; });
        };
        const auto fillPart = partOf(fill), strokePart = partOf(stroke);
        if (fillPart != parts.end() && strokePart != parts.end())
            strokePart->fillPart = static_cast<int>(fillPart - parts.begin());
    }
    return parts;
}

std::optional<std::array<double, 4>> ViewBox(pugi::xml_node root) {
    std::string text = root.attribute("viewBox").value();
    // Commas and spaces both separate the numbers: "0,0,900,600" gives 0, 0, 900 and 600, of which
    // Normalise uses the last two as the size.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::array<double, 4> box{};
    std::string_view rest = text;
    for (double& value : box) {
        // find returns npos when nothing is found, and min turns that into the rest of the text,
        // which leaves an empty view instead of throwing.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        const std::optional<double> number = LeadingNumber(rest);
        // One unreadable number discards the whole box, and Normalise falls back on width and
        // height.
        if (!number)
            return std::nullopt;
        value = *number;
        rest.remove_prefix(std::min(rest.find(' '), rest.size()));
    }
    return box;
}

// Editors leave vendor-prefixed style declarations ("-inkscape-…") behind; renderers ignore
// them, so they only cost bytes in the shipped files.
void StripVendorStyles(pugi::xml_node root) {
    for (pugi::xpath_node found : root.select_nodes("//*[@style]")) {
        pugi::xml_attribute style = found.node().attribute("style");
        std::string kept;
        // The attribute is rebuilt from the declarations that stay, and removed when none does.
        for (const auto& [property, value] : ParseStyle(style.value())) {
            if (property.starts_with('-'))
                continue;
            kept += (kept.empty() ? "" : ";") + property + ':' + value;
        }
        if (kept.empty())
            found.node().remove_attribute(style);
        else
            style.set_value(kept.c_str());
    }
}

}  // namespace

// Returns nullopt, with an error logged, when the text is not an SVG document or has no positive
// size; problems found after that are logged and leave the element as it is or drop it.
std::optional<NormalisedFlag> Normalise(std::string_view svg, std::string_view name) {
    NormalisedFlag flag;
    // The nodes stored in parts and expansions are plain handles into this document. On the heap
    // it keeps its address when the flag is moved, so they stay valid.
    flag.document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = flag.document->load_buffer(svg.data(), svg.size());
    const pugi::xml_node root = flag.document->document_element();
    if (!parsed || std::string_view(root.name()) != "svg") {
        Log::Error("flags: {}: not an SVG document ({})", name,
                   parsed ? "the root is not <svg>" : parsed.description());
        return std::nullopt;
    }
    if (const std::optional<std::array<double, 4>> box = ViewBox(root)) {
        flag.width = (*box)[2];
        flag.height = (*box)[3];
    } else {
        flag.width = LeadingNumber(root.attribute("width").value()).value_or(0);
        flag.height = LeadingNumber(root.attribute("height").value()).value_or(0);
    }
    // Also catches a missing width or height, which has become 0 by now.
    if (flag.width <= 0 || flag.height <= 0) {
        Log::Error("flags: {}: the document has no size (viewBox or width and height)", name);
        return std::nullopt;
    }

    // ExpandUses keeps this map current as groups replace uses; MarkerExpander later collects its
    // own from the changed tree.
    IdMap ids = CollectIds(root);
    ExpandUses(root, ids, name, 0, flag.expansions);
    StripVendorStyles(root);
    NormaliseColours(root);
    ExpandMarkers(root, name);
    // After the markers, since a path with neither fill nor stroke may exist just to carry them;
    // before the split, so there is less to copy.
    RemoveUndrawn(root);
    const auto splits = SplitPaints(root, name);
    // Definitions and ids go once nothing refers to them, except what a use put back would need.
    const IdSet targets = ExpansionTargets(flag.expansions);
    RemoveUnusedDefinitions(root, targets);
    StripUnusedIds(root, targets);
    // Last, so that the parts name nodes no further step here removes or replaces.
    flag.parts = CollectParts(root, splits);
    return flag;
}

// Undoes SplitPaints for one pair. A stroke property the stroke half does not set itself is
// removed from the fill, which also clears the "none" put there and lets a group's value through
// again. The stroke node is removed, so its handle must not be used afterwards.
void RejoinPaints(pugi::xml_node fill, pugi::xml_node stroke) {
    for (std::string_view property : kStrokeProperties) {
        if (const std::optional<std::string> value = Property(stroke, property))
            SetProperty(fill, property, *value);
        else
            RemoveProperty(fill, property);
    }
    stroke.parent().remove_child(stroke);
}

// Removes definitions that neither a reference nor keep asks for. One pass is not enough: if
// gradient b is unused and alone refers to gradient a, the first pass drops b, the second drops a,
// and the third finds nothing and ends the loop.
void RemoveUnusedDefinitions(pugi::xml_node root, const std::set<std::string, std::less<>>& keep) {
    for (bool removed = true; removed;) {
        IdSet wanted = References(root);
        wanted.insert(keep.begin(), keep.end());
        std::vector<pugi::xml_node> unused;
        CollectUnused(root, wanted, unused);
        // Removal waits until the collection is complete, so the tree does not change while it is
        // being walked.
        for (pugi::xml_node element : unused) element.parent().remove_child(element);
        removed = !unused.empty();
    }
    // Emptied defs elements would otherwise stay behind; text or comments inside do not count as
    // content.
    for (pugi::xpath_node found : root.select_nodes("//defs[not(*)]"))
        found.node().parent().remove_child(found.node());
}

}  // namespace flags
