#pragma once

// Presentation properties of SVG elements held in a pugixml tree. A property may be written as an
// attribute or as a declaration in the element's style attribute; the declaration wins, as in CSS.
// These helpers read, set and remove a property in both places, so the builder can rewrite a
// document without caring how its author wrote it.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flags {

using Declarations = std::vector<std::pair<std::string, std::string>>;

// "fill:red; stroke : #fff" -> {{"fill","red"},{"stroke","#fff"}}; names lower case.
Declarations ParseStyle(std::string_view style);

std::optional<std::string> Property(pugi::xml_node element, std::string_view name);
// Writes the attribute and drops any style declaration of that name.
void SetProperty(pugi::xml_node element, std::string_view name, std::string_view value);
void RemoveProperty(pugi::xml_node element, std::string_view name);
// Every property the element sets itself, style declarations after attributes.
Declarations OwnProperties(pugi::xml_node element);

// The target id of href or xlink:href="#id", or of a paint or reference "url(#id)".
std::optional<std::string> HrefId(pugi::xml_node element);
std::optional<std::string> UrlId(std::string_view value);

// A number at the start of the text ("1.5", "-2e1", ".5px"); nullopt when there is none.
std::optional<double> LeadingNumber(std::string_view text);

// Whether node is ancestor or lies inside it.
bool IsAncestor(pugi::xml_node ancestor, pugi::xml_node node);

// Element kinds as the builder treats them.
bool IsShape(pugi::xml_node element);      // path, rect, circle, ellipse, line, polyline, polygon
bool IsContainer(pugi::xml_node element);  // svg, g, a, switch: drawn through their children
// Never drawn where they stand: defs, clipPath, mask, marker, pattern, symbol, gradients, ...
bool IsDefinition(pugi::xml_node element);

}  // namespace flags
