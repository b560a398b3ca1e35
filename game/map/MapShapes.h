#pragma once
// The world map's shapes as shipped in assets/map.json (written by tools/map; the format is in
// tools/README.md): one shape per catalogue country, named exactly as its CountryName, at
// several levels of detail, the extra island parts of the multi-part country, and background land
// that belongs to no catalogue country.
//
// Coordinates are integers in map units (hundredths of a degree of longitude, Miller projection,
// y up). Each mesh holds its rings' points (for outlines) and triangles over them (for filling).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MapPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct MapBounds {
    MapPoint min;
    MapPoint max;
};

struct MapMesh {
    std::vector<MapPoint> points;          // every ring's points, ring after ring
    std::vector<std::uint32_t> ringSizes;  // point count of each ring (rings are closed implicitly)
    std::vector<std::uint32_t> triangles;  // index triples into points
};

// A level of detail: features smaller than `tolerance` map units were left out, and islands
// smaller than `minArea` square map units (except a country's largest).
struct MapLod {
    int tolerance = 0;
    std::int64_t minArea = 0;
};

struct MapPart {
    std::string name;
    MapPoint anchor;
    MapBounds bounds;
    MapMesh mesh;
};

struct MapCountry {
    int id = 0;        // the catalogue ID
    std::string name;  // the catalogue CountryName
    MapPoint anchor;   // inside the shape: where the camera looks and the name sits
    MapBounds bounds;
    std::vector<MapMesh> lods;   // finest first, one per MapShapes::lods
    std::vector<MapPart> parts;  // the extra parts, only on the multi-part country
};

struct MapBackground {
    std::string name;
    std::vector<MapMesh> lods;
};

struct MapShapes {
    int unitsPerDegree = 100;
    MapBounds bounds;
    std::vector<MapLod> lods;  // finest first
    int colliderLod = 0;       // the level whose triangles make the countries' colliders
    int multiPartCountry = 0;  // the catalogue ID of the country drawn with extra parts
    std::vector<MapCountry> countries;
    std::vector<MapBackground> background;

    const MapCountry* FindByName(std::string_view name) const;
    const MapMesh& Collider(const MapCountry& country) const { return country.lods[colliderLod]; }
    // The coarsest level that still looks right when one screen pixel spans this many map units.
    int LodFor(float mapUnitsPerPixel) const;
};

struct MapShapesResult {
    MapShapes map;
    std::string error;  // empty when the map loaded
    bool ok() const { return error.empty(); }
};

// Reads and checks a map file: every index in range, ring sizes adding up, one mesh per level,
// unique names, the multi-part country present. On failure the error names the file and the
// entry, and a line is logged.
MapShapesResult LoadMapShapes(const std::string& path);
MapShapesResult ParseMapShapes(std::string_view json, std::string_view fileName);

}  // namespace game
