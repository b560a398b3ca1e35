#include "game/map/MapShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "game/core/AssetJson.h"

namespace game {

namespace {

using asset::Node;

MapPoint ReadPoint(const Node& node) {
    std::vector<Node> xy = node.Items();
    if (xy.size() != 2)
        node.Fail("expected [x, y]");
    return {xy[0].Int(), xy[1].Int()};
}

MapBounds ReadBounds(const Node& node) {
    std::vector<Node> box = node.Items();
    if (box.size() != 4)
        node.Fail("expected [minX, minY, maxX, maxY]");
    MapBounds bounds{{box[0].Int(), box[1].Int()}, {box[2].Int(), box[3].Int()}};
    if (bounds.min.x > bounds.max.x || bounds.min.y > bounds.max.y)
        node.Fail("empty bounds");
    return bounds;
}

std::vector<std::uint32_t> ReadIndices(const Node& node) {
    std::vector<std::uint32_t> values;
    for (const Node& item : node.Items()) {
        int value = item.Int();
        if (value < 0)
            item.Fail("must not be negative");
        values.push_back(static_cast<std::uint32_t>(value));
    }
    return values;
}

// The object holding Points, Rings and Triangles.
MapMesh ReadMesh(const Node& node) {
    MapMesh mesh;
    std::vector<Node> coordinates = node["Points"].Items();
    if (coordinates.size() % 2 != 0)
        node["Points"].Fail("expected x, y pairs");
    mesh.points.reserve(coordinates.size() / 2);
    for (std::size_t i = 0; i < coordinates.size(); i += 2) {
        mesh.points.push_back({coordinates[i].Int(), coordinates[i + 1].Int()});
    }

    mesh.ringSizes = ReadIndices(node["Rings"]);
    std::uint64_t ringPoints = 0;
    for (std::uint32_t size : mesh.ringSizes) {
        if (size < 3)
            node["Rings"].Fail("a ring needs at least three points");
        ringPoints += size;
    }
    if (ringPoints != mesh.points.size())
        node["Rings"].Fail("ring sizes must add up to the points");

    mesh.triangles = ReadIndices(node["Triangles"]);
    if (mesh.triangles.size() % 3 != 0)
        node["Triangles"].Fail("expected index triples");
    if (mesh.triangles.empty() && !mesh.points.empty())
        node["Triangles"].Fail("no triangles");
    for (std::uint32_t index : mesh.triangles) {
        if (index >= mesh.points.size())
            node["Triangles"].Fail("index beyond the points");
    }
    return mesh;
}

std::vector<MapMesh> ReadLods(const Node& node, std::size_t count) {
    std::vector<MapMesh> lods;
    for (const Node& item : node.Items()) lods.push_back(ReadMesh(item));
    if (lods.size() != count)
        node.Fail(fmt::format("expected {} levels of detail", count));
    return lods;
}

MapCountry ReadCountry(const Node& node, std::size_t lodCount) {
    MapCountry country;
    country.id = node["ID"].Int();
    country.name = node["Name"].NonEmptyString();
    country.anchor = ReadPoint(node["Anchor"]);
    country.bounds = ReadBounds(node["Bounds"]);
    country.lods = ReadLods(node["Lods"], lodCount);
    if (node.Has("Parts")) {
        for (const Node& item : node["Parts"].Items()) {
            country.parts.push_back({item["Name"].NonEmptyString(), ReadPoint(item["Anchor"]),
                                     ReadBounds(item["Bounds"]), ReadMesh(item)});
        }
    }
    return country;
}

std::string DescribeEntry(const nlohmann::json& raw) {
    if (!raw.is_object() || !raw.contains("Name") || !raw["Name"].is_string())
        return "";
    return fmt::format("\"{}\"", raw["Name"].get<std::string>());
}

MapShapes ReadMap(const nlohmann::json& document) {
    Node root(document, "");
    MapShapes map;
    if (root["Format"].Int() != 1)
        root["Format"].Fail("unknown format");
    map.unitsPerDegree = root["UnitsPerDegree"].Int();
    map.bounds = ReadBounds(root["Bounds"]);
    for (const Node& item : root["Lods"].Items()) {
        map.lods.push_back({item["Tolerance"].Int(), item["MinArea"].Int64()});
    }
    if (map.lods.empty())
        root["Lods"].Fail("at least one level of detail");
    map.colliderLod = root["ColliderLod"].Int();
    if (map.colliderLod < 0 || map.colliderLod >= static_cast<int>(map.lods.size())) {
        root["ColliderLod"].Fail("names no level of detail");
    }
    map.multiPartCountry = root["MultiPartCountry"].Int();

    std::set<std::string> names;
    asset::ForEachEntry(root["Countries"], "country", DescribeEntry, [&](const Node& node) {
        MapCountry country = ReadCountry(node, map.lods.size());
        if (!names.insert(country.name).second)
            node["Name"].Fail("another country has this name");
        map.countries.push_back(std::move(country));
    });
    asset::ForEachEntry(root["Background"], "background", DescribeEntry, [&](const Node& node) {
        map.background.push_back(
            {node["Name"].NonEmptyString(), ReadLods(node["Lods"], map.lods.size())});
    });

    auto multiPart =
        std::find_if(map.countries.begin(), map.countries.end(),
                     [&](const MapCountry& c) { return c.id == map.multiPartCountry; });
    if (multiPart == map.countries.end() || multiPart->parts.empty()) {
        root["MultiPartCountry"].Fail("names no country with extra parts");
    }
    return map;
}

}  // namespace

const MapCountry* MapShapes::FindByName(std::string_view name) const {
    auto it = std::find_if(countries.begin(), countries.end(),
                           [&](const MapCountry& c) { return c.name == name; });
    return it == countries.end() ? nullptr : &*it;
}

int MapShapes::LodFor(float mapUnitsPerPixel) const {
    int chosen = 0;
    for (std::size_t i = 0; i < lods.size(); ++i) {
        if (static_cast<float>(lods[i].tolerance) <= mapUnitsPerPixel)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

MapShapesResult ParseMapShapes(std::string_view json, std::string_view fileName) {
    MapShapesResult result;
    result.error = asset::ReadDocument(
        json, fileName, [&](const nlohmann::json& document) { result.map = ReadMap(document); });
    return result;
}

MapShapesResult LoadMapShapes(const std::string& path) {
    MapShapesResult result;
    result.error = asset::ReadDocumentFile(
        path, "map", [&](const nlohmann::json& document) { result.map = ReadMap(document); });
    return result;
}

}  // namespace game
