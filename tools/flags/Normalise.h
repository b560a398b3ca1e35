#pragma once

// The first half of the flag builder: a flag's SVG rewritten into plain parts. After Normalise
// every drawn thing is a "part" that paints one thing: a shape drawing only its fill or only its
// stroke, in a solid colour or not, or an element kept whole because splitting it would change
// how it looks (a translucent or masked group, an image, anything the builder does not take
// apart). Uses and markers are expanded into plain elements, colours are written "#rrggbb", and
// unreferenced definitions and ids are gone. The document still draws the same picture.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/flags/Colour.h"
#include "tools/flags/SvgProperties.h"

namespace flags {

struct Part {
    pugi::xml_node node;        // in the flag's document
    std::optional<Rgb> colour;  // nullopt: a gradient, a pattern, translucent, or kept whole
    bool stroke = false;        // the part paints its shape's stroke, not its fill
    int fillPart = -1;          // for a stroke split off a shape: the part painting its fill
};

// A use that Normalise expanded into a group. The builder may put the use back when everything
// the group draws stays decoration: the document is then smaller and draws the same.
struct Expansion {
    pugi::xml_node group;
    pugi::xml_node target;  // the element the use drew, kept with its id
    Declarations use;       // the use element's attributes
};

struct NormalisedFlag {
    std::unique_ptr<pugi::xml_document> document;
    std::vector<Part> parts;            // in paint order, which is document order
    std::vector<Expansion> expansions;  // outer ones before those inside them
    double width = 0;                   // the document's user-space size (its viewBox)
    double height = 0;
};

// nullopt, with a log line naming the flag, when the text is not an SVG document.
std::optional<NormalisedFlag> Normalise(std::string_view svg, std::string_view name);

// Removes definitions nothing refers to (nor keep names), until none is left.
void RemoveUnusedDefinitions(pugi::xml_node root,
                             const std::set<std::string, std::less<>>& keep = {});

// Undoes the split of one shape: the fill element takes back the stroke, and the stroke element
// (the next sibling) goes. For shapes that end up drawn as they are, as decoration.
void RejoinPaints(pugi::xml_node fill, pugi::xml_node stroke);

}  // namespace flags
