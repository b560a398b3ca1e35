/*
 * Reads and edits the properties of SVG elements, which may stand either in an attribute of their
 * own or as a declaration inside the style attribute. ParseStyle and WriteStyle convert between
 * style text and a list of pairs, and the property functions build on them so that a style
 * declaration wins over an attribute of the same name. The remaining functions extract ids from
 * references, read numbers, and sort elements into kinds by tag name or test their place in the
 * tree.
 */
#include "tools/flags/SvgProperties.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "tools/flags/Text.h"

namespace flags {
namespace {

std::string WriteStyle(const Declarations& declarations) {
    std::string style;
    for (const auto& [name, value] : declarations) {
        if (!style.empty())
            style += ';';
        style += name + ':' + value;
    }
    return style;
}

// The match is exact, including case and any namespace prefix, so "svg:g" is not "g". A null node
// has an empty name and matches nothing.
bool NameIn(pugi::xml_node element, std::initializer_list<std::string_view> names) {
    const std::string_view name = element.name();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Pieces without a colon or without a name are dropped, so " fill : red;;x" yields the single pair
// fill and red. Only the first colon splits, which leaves later ones in the value. Repeated names
// stay in the list, in order.
Declarations ParseStyle(std::string_view style) {
    Declarations out;
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view item = style.substr(0, end);
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos && !Trim(item.substr(0, colon)).empty())
            out.emplace_back(Lower(Trim(item.substr(0, colon))),
                             std::string(Trim(item.substr(colon + 1))));
        // The last piece may lack a semicolon; end is then the size, and substr(end + 1) would
        // throw, so the view is emptied to finish the loop.
        style = end < style.size() ? style.substr(end + 1) : std::string_view{};
    }
    return out;
}

// An attribute that is present but empty gives an empty string, while nullopt means the property
// is declared in neither place. Inherited values are not looked up.
std::optional<std::string> Property(pugi::xml_node element, std::string_view name) {
    const std::string key(name);
    for (const auto& [declared, value] : ParseStyle(element.attribute("style").value())) {
        if (declared == key)
            return value;
    }
    if (const pugi::xml_attribute attribute = element.attribute(key.c_str()))
        return std::string(Trim(attribute.value()));
    return std::nullopt;
}

// Clears both places, since removing just one could let the other take effect. The style attribute
// goes too once no declaration is left in it.
void RemoveProperty(pugi::xml_node element, std::string_view name) {
    const std::string key(name);
    element.remove_attribute(key.c_str());
    pugi::xml_attribute style = element.attribute("style");
    if (!style)
        return;
    Declarations declarations = ParseStyle(style.value());
    std::erase_if(declarations, [&](const auto& declaration) { return declaration.first == key; });
    if (declarations.empty())
        element.remove_attribute(style);
    else
        style.set_value(WriteStyle(declarations).c_str());
}

// Removal comes first: a leftover style declaration would override the new attribute, and an
// existing attribute would end up duplicated.
void SetProperty(pugi::xml_node element, std::string_view name, std::string_view value) {
    RemoveProperty(element, name);
    const std::string key(name);
    const std::string text(value);
    element.append_attribute(key.c_str()).set_value(text.c_str());
}

// Attributes come before style declarations and duplicates are kept: fill="red" with
// style="fill:blue" lists red, then blue. Applied in order, the style wins.
Declarations OwnProperties(pugi::xml_node element) {
    Declarations out;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (std::string_view(attribute.name()) != "style")
            out.emplace_back(attribute.name(), Trim(attribute.value()));
    }
    for (auto& declaration : ParseStyle(element.attribute("style").value()))
        out.push_back(std::move(declaration));
    return out;
}

// A plain href takes precedence over xlink:href, even when its value is unusable. Only references
// within the document count; a bare "#" gives nullopt.
std::optional<std::string> HrefId(pugi::xml_node element) {
    pugi::xml_attribute href = element.attribute("href");
    if (!href)
        href = element.attribute("xlink:href");
    const std::string_view value = Trim(href.value());
    if (!value.starts_with('#') || value.size() < 2)
        return std::nullopt;
    return std::string(value.substr(1));
}

std::optional<std::string> UrlId(std::string_view value) {
    value = Trim(value);
    if (!value.starts_with("url("))
        return std::nullopt;
    const std::size_t close = value.find(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // In "url(#a)" the bracket closes at index 6, so two characters from index 4 give "#a".
    // Whatever follows the bracket, such as a fallback colour, is ignored.
    std::string_view inside = Trim(value.substr(4, close - 4));
    if (inside.size() >= 2 && (inside.front() == '\'' || inside.front() == '"'))
        inside = inside.substr(1, inside.size() - 2);
    if (!inside.starts_with('#') || inside.size() < 2)
        return std::nullopt;
    return std::string(inside.substr(1));
}

// Text after the number is ignored, so "12px" gives 12 and "50%" gives 50; a caller that cares
// about units must check them itself.
std::optional<double> LeadingNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return std::nullopt;
    return value;
}

bool IsShape(pugi::xml_node element) {
    return NameIn(element, {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"});
}

bool IsContainer(pugi::xml_node element) {
    return NameIn(element, {"svg", "g", "a", "switch"});
}

// These elements draw nothing where they stand. The shape, container and definition lists do not
// overlap, and some elements, such as use, image and text, are in none of them.
bool IsDefinition(pugi::xml_node element) {
    return NameIn(element,
                  {"defs", "clipPath", "mask", "marker", "pattern", "symbol", "linearGradient",
                   "radialGradient", "filter", "style", "title", "desc", "metadata"});
}

// A node counts as its own ancestor, because the walk starts at the node itself.
bool IsAncestor(pugi::xml_node ancestor, pugi::xml_node node) {
    for (pugi::xml_node p = node; p; p = p.parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

}  // namespace flags
