// The source packages, read once and joined by ISO code. Both the catalogue and the map use this,
// so they agree on which countries exist and which shape belongs to which country.
import fs from "node:fs";
import * as topojson from "topojson-client";
import { presimplify, simplify } from "topojson-simplify";
import { fromModules, readJson } from "./paths.mjs";

export const flagsDir = fromModules("flag-icons", "flags", "4x3");

// world-countries: names, capitals, currencies, area and the ISO codes.
export function loadCountries() {
  return readJson(fromModules("world-countries", "countries.json")).map((c) => ({
    iso2: c.cca2,
    iso3: c.cca3,
    numeric: c.ccn3,
    name: c.name.common,
    capitals: c.capital ?? [],
    currencies: Object.values(c.currencies ?? {}).map((x) => x.name),
    area: c.area,
    unMember: c.unMember === true,
  }));
}

// country-json keys every table by its own English name (25 of which differ from world-countries'),
// so its populations are joined through its own ISO tables: alpha-2 first, then numeric (it still
// files Timor-Leste under the retired code TP).
export function loadPopulations() {
  const table = (name) => readJson(fromModules("country-json", "src", `country-by-${name}.json`));
  const alpha2 = new Map(table("abbreviation").map((x) => [x.country, x.abbreviation?.toUpperCase()]));
  const numeric = new Map(table("iso-numeric").map((x) => [x.country, x.iso]));
  const byAlpha2 = new Map();
  const byNumeric = new Map();
  for (const { country, population } of table("population")) {
    if (!(population > 0)) continue;
    if (alpha2.has(country)) byAlpha2.set(alpha2.get(country), population);
    if (numeric.get(country) != null) byNumeric.set(Number(numeric.get(country)), population);
  }
  return (country) => byAlpha2.get(country.iso2) ?? byNumeric.get(Number(country.numeric));
}

export function hasFlagFile(iso2) {
  return fs.existsSync(`${flagsDir}/${iso2.toLowerCase()}.svg`);
}

// Natural Earth features without an ISO numeric code: the one country among them joins by name,
// two are drawn as part of the country that the UN recognises there, so the map has no holes, and
// one holds two territories, told apart by a longitude/latitude box.
const atlasNameOf = { XK: "Kosovo" };
const atlasMergesOf = { SO: ["Somaliland"], CY: ["N. Cyprus"] };
const atlasPartOf = {
  CX: ["Indian Ocean Ter.", [105, -11, 106.5, -10]],
  CC: ["Indian Ocean Ter.", [96, -12.5, 97.5, -11.5]],
};

const polygonsOf = (geometry) => (geometry.type === "Polygon" ? [geometry.coordinates] : geometry.coordinates);
const insideBox = ([w, s, e, n]) => (polygon) => polygon[0].every(([x, y]) => x >= w && x <= e && y >= s && y <= n);

function loadTopology(scale) {
  const topology = readJson(fromModules("world-atlas", `countries-${scale}.json`));
  const geometries = topology.objects.countries.geometries;
  // Some codes name several features (Australia and its Ashmore and Cartier Islands).
  const byNumeric = new Map();
  for (const g of geometries.filter((g) => g.id)) byNumeric.set(g.id, [...(byNumeric.get(g.id) ?? []), g]);
  const byName = new Map(geometries.map((g) => [g.properties.name, g]));
  return { scale, topology, byNumeric, byName };
}

// The 1:50m shapes are the map's source; the 1:10m set fills in the few countries too small for
// 1:50m (Tuvalu, Gibraltar, ...), and provides the island groups of the multi-part country.
export class Atlas {
  constructor() {
    this.medium = loadTopology("50m");
    this.large = loadTopology("10m");
    this.weighted = null;
    this.simplified = new Map();
  }

  // The source, the geometry objects (the country and what merges into it) and, for a part of a
  // feature, the box it lies in; or null.
  locate(country) {
    if (atlasPartOf[country.iso2]) {
      const [name, box] = atlasPartOf[country.iso2];
      return { source: this.medium, objects: [this.medium.byName.get(name)], box };
    }
    for (const source of [this.medium, this.large]) {
      const named = source.byName.get(atlasNameOf[country.iso2]);
      const main = source.byNumeric.get(country.numeric) ?? (named ? [named] : null);
      if (!main) continue;
      const extra = (atlasMergesOf[country.iso2] ?? []).map((n) => source.byName.get(n)).filter(Boolean);
      return { source, objects: [...main, ...extra] };
    }
    return null;
  }

  // A country's shape as a GeoJSON MultiPolygon in degrees, or null. With minWeight > 0 the 1:50m
  // arcs are simplified (Visvalingam, weight in square degrees) before the merge, so neighbours
  // keep sharing their simplified border; 1:10m shapes are small and stay as they are.
  find(country, minWeight = 0) {
    const found = this.locate(country);
    if (!found) return null;
    const topology = found.source === this.medium && minWeight > 0 ? this.simplifiedMedium(minWeight) : found.source.topology;
    const merged = topojson.merge(topology, found.objects);
    if (!found.box) return merged;
    return { type: "MultiPolygon", coordinates: polygonsOf(merged).filter(insideBox(found.box)) };
  }

  simplifiedMedium(minWeight) {
    this.weighted ??= presimplify(this.medium.topology);
    if (!this.simplified.has(minWeight)) this.simplified.set(minWeight, simplify(this.weighted, minWeight));
    return this.simplified.get(minWeight);
  }

  // 1:50m features that no catalogue country claims (by numeric code or merge), for the map's
  // background land.
  unclaimedMedium(claimed) {
    const claimedObjects = new Set(claimed.flatMap((c) => this.locate(c)?.objects ?? []));
    return this.medium.topology.objects.countries.geometries.filter((g) => !claimedObjects.has(g));
  }

  mergeMedium(objects, minWeight) {
    return topojson.merge(minWeight > 0 ? this.simplifiedMedium(minWeight) : this.medium.topology, objects);
  }

  // Polygons of a named 1:10m feature, or of a country's 1:10m feature inside a lon/lat box.
  large10mPolygons(name, box) {
    const polygons = polygonsOf(topojson.feature(this.large.topology, this.large.byName.get(name)).geometry);
    return box ? polygons.filter(insideBox(box)) : polygons;
  }
}
