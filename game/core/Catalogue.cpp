#include "game/core/Catalogue.h"

#include "engine/core/World.h"
#include "game/core/ConfigManager.h"
#include "game/core/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "game/core/AssetJson.h"
#include "game/core/ColorNames.h"

namespace game {

namespace {

using asset::Node;

std::vector<std::string> ReadIds(const Node& node) {
    std::vector<std::string> ids;
    for (const Node& item : node.Items()) ids.push_back(item.NonEmptyString());
    if (ids.empty())
        node.Fail("must list at least one element id");
    return ids;
}

FlagRecord ReadFlag(const Node& node) {
    FlagRecord flag;
    flag.file = node["File"].NonEmptyString();
    flag.width = node["Width"].Int();
    flag.height = node["Height"].Int();
    if (flag.width <= 0 || flag.height <= 0)
        node["Width"].Fail("the flag must have a size");

    for (const Node& item : node["Layers"].Items()) {
        FlagLayerRecord layer{item["Id"].Int(), item["Color"].HexColor(),
                              ReadIds(item["Elements"])};
        if (layer.id != static_cast<int>(flag.layers.size()) + 1) {
            item["Id"].Fail("layer ids must run 1, 2, ... in paint order");
        }
        flag.layers.push_back(std::move(layer));
    }
    if (flag.layers.empty())
        node["Layers"].Fail("a flag needs at least one layer");

    std::set<int> painted;
    for (const Node& item : node["Paint"].Items()) {
        PaintStep step;
        if (item.Has("Layer")) {
            step.layer = item["Layer"].Int();
            if (step.layer < 1 || step.layer > static_cast<int>(flag.layers.size())) {
                item["Layer"].Fail("names no layer of this flag");
            }
            step.elements = ReadIds(item["Elements"]);
            const std::vector<std::string>& own = flag.layers[step.layer - 1].elements;
            for (const std::string& id : step.elements) {
                if (std::find(own.begin(), own.end(), id) == own.end()) {
                    item["Elements"].Fail(
                        fmt::format("{} is not an element of layer {}", id, step.layer));
                }
            }
            painted.insert(step.layer);
        } else {
            step.elements = ReadIds(item["Decoration"]);
        }
        flag.paint.push_back(std::move(step));
    }
    if (painted.size() != flag.layers.size())
        node["Paint"].Fail("every layer must be painted");
    return flag;
}

std::vector<PaletteColor> ReadPalette(const Node& node, const FlagRecord& flag) {
    std::vector<PaletteColor> palette;
    for (const Node& item : node.Items()) {
        palette.push_back({item["Color"].HexColor(), item["Name"].NonEmptyString()});
    }
    auto inPalette = [&](engine::Color c) {
        return std::any_of(palette.begin(), palette.end(), [&](const PaletteColor& p) {
            return asset::ToHexLower(p.color) == asset::ToHexLower(c);
        });
    };
    for (const FlagLayerRecord& layer : flag.layers) {
        if (!inPalette(layer.color)) {
            node.Fail(fmt::format("lacks the colour {} of layer {}", asset::ToHexLower(layer.color),
                                  layer.id));
        }
    }
    return palette;
}

CountryRecord ReadCountry(const Node& node) {
    CountryRecord c;
    c.id = node["ID"].Int();
    c.countryName = node["CountryName"].NonEmptyString();
    c.capital = node["Capital"].NonEmptyString();
    c.currency = node["Currency"].NonEmptyString();
    c.population = node["Population"].NonEmptyString();
    c.area = node["Area"].NonEmptyString();
    c.namePronounce = node["NamePronounce"].NonEmptyString();
    c.iso2 = node["Iso2"].NonEmptyString();
    c.iso3 = node["Iso3"].NonEmptyString();
    c.isoNumeric = node["IsoNumeric"].String();
    c.unMember = node["UnMember"].Bool();
    c.flag = ReadFlag(node["Flag"]);
    c.palette = ReadPalette(node["Palette"], c.flag);
    return c;
}

// "ID 12, "France"": as much of an entry's name as could be read before its fault.
std::string DescribeEntry(const nlohmann::json& raw) {
    if (!raw.is_object() || !raw.contains("ID") || !raw["ID"].is_number_integer())
        return "";
    std::string name = fmt::format("ID {}", raw["ID"].get<int>());
    if (raw.contains("CountryName") && raw["CountryName"].is_string()) {
        name += fmt::format(", \"{}\"", raw["CountryName"].get<std::string>());
    }
    return name;
}

Catalogue ReadCatalogue(const nlohmann::json& document) {
    Catalogue catalogue;
    Node list = Node(document, "")["Countries"];
    if (list.Items().empty())
        list.Fail("the catalogue is empty");

    std::set<std::string> names;
    asset::ForEachEntry(list, "entry", DescribeEntry, [&](const Node& node) {
        CountryRecord country = ReadCountry(node);
        if (country.id != static_cast<int>(catalogue.countries.size()) + 1) {
            node["ID"].Fail("IDs must run from 1 without gaps");
        }
        if (!names.insert(country.countryName).second) {
            node["CountryName"].Fail("another entry has this name");
        }
        catalogue.countries.push_back(std::move(country));
    });
    return catalogue;
}

}  // namespace

const CountryRecord* Catalogue::Find(int id) const {
    if (id < 1 || id > static_cast<int>(countries.size()))
        return nullptr;
    return &countries[static_cast<std::size_t>(id - 1)];
}

const CountryRecord* Catalogue::FindByName(std::string_view countryName) const {
    auto it = std::find_if(countries.begin(), countries.end(),
                           [&](const CountryRecord& c) { return c.countryName == countryName; });
    return it == countries.end() ? nullptr : &*it;
}

CatalogueResult ParseCatalogue(std::string_view json, std::string_view fileName) {
    CatalogueResult result;
    result.error = asset::ReadDocument(json, fileName, [&](const nlohmann::json& document) {
        result.catalogue = ReadCatalogue(document);
    });
    return result;
}

CatalogueResult LoadCatalogue(const std::string& path) {
    CatalogueResult result;
    result.error = asset::ReadDocumentFile(path, "catalogue", [&](const nlohmann::json& document) {
        result.catalogue = ReadCatalogue(document);
    });
    return result;
}

void PrintCatalogue(const Catalogue& catalogue, std::ostream& out) {
    auto colours = [](const auto& items) {
        std::string text;
        for (const auto& item : items) {
            if (!text.empty())
                text += ',';
            text += asset::ToHexLower(item.color);
        }
        return text;
    };
    const Localization* localization =
        engine::World::Current() ? &Localization::Current() : nullptr;
    for (const CountryRecord& c : catalogue.countries) {
        CountryConfig config;
        config.ID = c.id;
        config.CountryName = c.countryName;
        config.Capital = c.capital;
        config.Currency = c.currency;
        config.Population = c.population;
        config.Area = c.area;
        config.NamePronounce = c.namePronounce;
        const CountryTexts shown = localization
                                       ? localization->Country(config)
                                       : CountryTexts{c.countryName, c.capital, c.currency,
                                                      c.population,  c.area,    c.namePronounce};
        std::string names;
        for (const std::string& name : ColorNames(PaletteColours(c))) {
            names += (names.empty() ? "" : ",") + (localization ? Tr(name) : name);
        }
        out << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", c.id, c.iso2, shown.name,
                           shown.capital, shown.currency, shown.population, shown.area,
                           colours(c.flag.layers), colours(c.palette), names);
    }
}

std::vector<engine::Color> PaletteColours(const CountryRecord& country) {
    std::vector<engine::Color> colours;
    for (const PaletteColor& colour : country.palette) {
        colours.push_back(colour.color);
    }
    return colours;
}

void PrintColourReview(const Catalogue& catalogue, std::ostream& out) {
    int collapsed = 0;
    for (const CountryRecord& c : catalogue.countries) {
        const std::vector<engine::Color> colours = PaletteColours(c);
        const std::vector<std::string> names = ColorNames(colours);
        for (const CollapsedPair& pair : CollapsedPairs(colours)) {
            ++collapsed;
            out << fmt::format("{}\t{}\t{}\t{} {}\t{} {}\t{:.1f}\n", c.id, c.countryName,
                               VisionName(pair.vision), asset::ToHexLower(colours[pair.first]),
                               names[pair.first], asset::ToHexLower(colours[pair.second]),
                               names[pair.second], pair.deltaE);
        }
    }
    out << fmt::format(
        "# {} pairs of palette colours closer than dE2000 {} under simulated "
        "colour blindness; with colour names on, each pair reads differently\n",
        collapsed, kCollapseDeltaE);
}

}  // namespace game
