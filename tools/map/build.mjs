// Builds assets/map.json: one shape per catalogue country, named as its CountryName, projected and
// triangulated at three levels of detail, the island groups of the multi-part country, and the
// unclaimed land drawn as background. tools/README.md describes the format.
//
//   node map/build.mjs [--catalogue assets/catalogue.json] [--out assets/map.json]
import path from "node:path";
import { assetsDir, parseOptions, readJson, writeIfChanged } from "../lib/paths.mjs";
import { Atlas } from "../lib/sources.mjs";
import { anchor, bounds, mesh, projectedPolygons, ringArea, unitsPerDegree } from "./geometry.mjs";

const options = parseOptions(process.argv.slice(2), {
  catalogue: path.join(assetsDir, "catalogue.json"),
  out: path.join(assetsDir, "map.json"),
});

// Close zoom, a continent on screen, the whole world. Tolerance is the feature size in map units
// that each level leaves out; islands smaller than MinArea (square map units) are left out too,
// except a country's largest one, so small island states never vanish.
const levels = [
  { MinWeight: 0.0005, MinArea: 0 },
  { MinWeight: 0.01, MinArea: 40 * 40 },
  { MinWeight: 0.1, MinArea: 150 * 150 },
].map((l) => ({ ...l, Tolerance: Math.round(Math.sqrt(l.MinWeight) * unitsPerDegree) }));
const colliderLevel = 1;

// The multi-part country: its two island groups, drawn apart from its mainland shape.
const multiPart = {
  iso2: "VN",
  parts: [
    { Name: "Paracel Islands", feature: "China", box: [111, 15.5, 113, 17.5] },
    { Name: "Spratly Islands", feature: "Spratly Is." },
  ],
};

const noBackground = new Set(["Antarctica"]);

function withoutSmallIslands(polygons, minArea) {
  if (polygons.length === 0) return polygons;
  const area = (p) => Math.abs(ringArea(p[0]));
  const largest = polygons.reduce((a, b) => (area(b) > area(a) ? b : a));
  return polygons.filter((p) => p === largest || area(p) >= minArea);
}

// Each level's polygons. Simplifying can collapse a small country's every ring (Monaco, Palau);
// it then keeps its unsimplified largest part, so no country ever vanishes from a level.
function levelPolygons(geometryAt) {
  const detailed = projectedPolygons(geometryAt(0));
  const largest = withoutSmallIslands(detailed, Infinity);
  return levels.map((level) => {
    const polygons = withoutSmallIslands(projectedPolygons(geometryAt(level.MinWeight)), level.MinArea);
    return polygons.length > 0 ? polygons : largest;
  });
}

function countryShape(atlas, entry) {
  const country = { numeric: entry.IsoNumeric, iso2: entry.Iso2 };
  const perLevel = levelPolygons((w) => atlas.find(country, w));
  if (perLevel[0].length === 0) throw new Error(`map: ${entry.CountryName} (${entry.Iso2}) has no shape`);
  const shape = {
    ID: entry.ID,
    Name: entry.CountryName,
    // On the collider's own polygons, so the detection point finds the country the camera looks at.
    Anchor: anchor(perLevel[colliderLevel]),
    Bounds: bounds(perLevel[0]),
    Lods: perLevel.map(mesh),
  };
  if (entry.Iso2 === multiPart.iso2) shape.Parts = multiPart.parts.map((part) => islandGroup(atlas, part));
  return shape;
}

function islandGroup(atlas, { Name, feature, box }) {
  const polygons = projectedPolygons({ type: "MultiPolygon", coordinates: atlas.large10mPolygons(feature, box) });
  if (polygons.length === 0) throw new Error(`map: no islands found for ${Name}`);
  return { Name, Anchor: anchor(polygons), Bounds: bounds(polygons), ...mesh(polygons) };
}

function background(atlas, catalogue) {
  const claimed = catalogue.map((e) => ({ numeric: e.IsoNumeric, iso2: e.Iso2 }));
  return atlas
    .unclaimedMedium(claimed)
    .filter((g) => !noBackground.has(g.properties.name))
    .map((g) => ({ Name: g.properties.name, Lods: levelPolygons((w) => atlas.mergeMedium([g], w)).map(mesh) }));
}

function main() {
  const catalogue = readJson(options.catalogue).Countries;
  const atlas = new Atlas();
  const countries = catalogue.map((entry) => countryShape(atlas, entry));
  const land = background(atlas, catalogue);
  const allBounds = bounds(countries.map((c) => [[[c.Bounds[0], c.Bounds[1]], [c.Bounds[2], c.Bounds[3]]]]));
  const vietnam = catalogue.find((e) => e.Iso2 === multiPart.iso2);

  const map = {
    Format: 1,
    UnitsPerDegree: unitsPerDegree,
    Bounds: allBounds,
    Lods: levels.map(({ Tolerance, MinArea }) => ({ Tolerance, MinArea })),
    ColliderLod: colliderLevel,
    MultiPartCountry: vietnam.ID,
  };
  const lines = [
    JSON.stringify(map).slice(0, -1),
    `,"Countries":[\n${countries.map((c) => JSON.stringify(c)).join(",\n")}\n]`,
    `,"Background":[\n${land.map((c) => JSON.stringify(c)).join(",\n")}\n]}\n`,
  ];
  writeIfChanged(options.out, lines.join(""));

  const points = (shapes, lod) => shapes.reduce((n, s) => n + s.Lods[lod].Points.length / 2, 0);
  const triangles = (shapes, lod) => shapes.reduce((n, s) => n + s.Lods[lod].Triangles.length / 3, 0);
  levels.forEach((level, i) =>
    console.log(
      `  lod ${i} (tolerance ${level.Tolerance}): ${points(countries, i)} points, ${triangles(countries, i)} triangles` +
        ` + background ${points(land, i)} points`,
    ),
  );
  console.log(`map: ${countries.length} countries, ${land.length} background shapes (${land.map((l) => l.Name).join(", ")}) -> ${options.out}`);
}

main();
