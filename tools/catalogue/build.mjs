// Builds assets/catalogue.json: every country that has a flag, a map shape, paintable layers and
// all five facts, numbered in level order (simple flags first, ID 1 the tutorial flag).
//
//   node catalogue/build.mjs [--layers assets/flags/layers.json] [--out assets/catalogue.json]
import fs from "node:fs";
import path from "node:path";
import { assetsDir, parseOptions, readJson, toolsDir, writeIfChanged } from "../lib/paths.mjs";
import { Atlas, hasFlagFile, loadCountries, loadPopulations } from "../lib/sources.mjs";
import { differingShare, rasterise } from "../lib/raster.mjs";
import { nameColours, rgbDistance } from "./colours.mjs";

const options = parseOptions(process.argv.slice(2), {
  layers: path.join(assetsDir, "flags", "layers.json"),
  out: path.join(assetsDir, "catalogue.json"),
});
const flagFile = (country) => path.join(path.dirname(options.layers), `${country.iso2.toLowerCase()}.svg`);
const overrides = readJson(path.join(toolsDir, "catalogue", "overrides.json"));

// The first run's tutorial paints exactly a red layer, then a white one.
const tutorialFlag = { iso2: "ID", colours: ["#e70011", "#ffffff"] };
const minLayers = 2;
const maxLayers = 8;
const maxPalette = 8;

// Flags of the flag builder, keyed by upper-case alpha-2 code.
function readFlagLayers(file) {
  const flags = new Map();
  for (const [code, flag] of Object.entries(readJson(file))) {
    if (flag.country !== false) flags.set(code.toUpperCase(), flag);
  }
  return flags;
}

const grouped = (n) => n.toLocaleString("en-US", { maximumFractionDigits: 2 });

// The five display strings, or the names of the ones the sources cannot give.
function facts(country, population) {
  const fix = overrides.facts[country.iso2] ?? {};
  const values = {
    CountryName: country.name,
    Capital: fix.Capital ?? country.capitals.join(", "),
    Currency: fix.Currency ?? country.currencies[0] ?? "",
    Population: population > 0 ? grouped(population) : "",
    Area: country.area > 0 ? `${grouped(country.area)} km²` : "",
  };
  const missing = Object.keys(values).filter((k) => !values[k]);
  return { values, missing };
}

function selectCountries(flags, atlas) {
  const populationOf = loadPopulations();
  const chosen = [];
  const skipped = [];
  for (const country of loadCountries()) {
    if (overrides.notUnMembers[country.iso2]) country.unMember = false;
    const flag = flags.get(country.iso2);
    const population = overrides.facts[country.iso2]?.Population ?? populationOf(country);
    const { values, missing } = facts(country, population);
    const reason =
      overrides.exclude[country.iso2] ||
      (!hasFlagFile(country.iso2) && "no flag file in flag-icons") ||
      (!fs.existsSync(flagFile(country)) && "no processed flag file") ||
      (!flag && "no paintable layers") ||
      (!atlas.find(country) && "no map shape") ||
      ((flag.layers.length < minLayers || flag.layers.length > maxLayers) && `${flag.layers.length} layers`) ||
      (missing.length > 0 && `no ${missing.join(", ")}`);
    if (reason) skipped.push({ country, reason });
    else chosen.push({ country, flag, facts: values, population });
  }
  return { chosen, skipped };
}

// Two flags look alike when at most 2 % of their pixels differ, drawn small by librsvg.
function sameLooks(a, b) {
  return differingShare(a.picture, b.picture) <= 0.02;
}

// Territories flying their state's flag (Saint Pierre and Miquelon and France, ...) would make two
// levels and two quiz answers of one picture. A UN member always stays; of two others the more
// populous one stays.
function dropLookAlikes(entries) {
  const rank = (e) => [e.country.unMember ? 1 : 0, e.population];
  const better = (a, b) => rank(a)[0] - rank(b)[0] || rank(a)[1] - rank(b)[1];
  for (const entry of entries) entry.picture = rasterise(flagFile(entry.country), 48, 36);
  const kept = [];
  const dropped = [];
  for (const entry of [...entries].sort((a, b) => better(b, a))) {
    const twin = kept.find((k) => sameLooks(k, entry));
    if (twin && !entry.country.unMember) dropped.push({ country: entry.country, reason: `flag looks like ${twin.country.name}'s` });
    else kept.push(entry);
  }
  return { kept, dropped };
}

// Simple flags first; among equally simple ones, the better-known (more populous) country first.
function levelOrder(entries) {
  const isTutorial = (e) => e.country.iso2 === tutorialFlag.iso2;
  const tutorial = entries.find(isTutorial);
  const colours = tutorial?.flag.layers.map((l) => l.color);
  if (!tutorial || colours.join() !== tutorialFlag.colours.join()) {
    throw new Error(`the tutorial flag ${tutorialFlag.iso2} must be ${tutorialFlag.colours.join(" then ")}, got ${colours}`);
  }
  const rest = entries.filter((e) => !isTutorial(e));
  rest.sort((a, b) => a.flag.complexity - b.flag.complexity || b.population - a.population);
  return [tutorial, ...rest];
}

// Distractors start far from the flag's own colours and creep closer as levels go on, so late
// levels ask to tell look-alike shades apart. They come from colours that real flags use, each
// near one of the flag's colours.
function distractorCount(level) {
  if (level === 1) return 0;
  if (level <= 15) return 1;
  if (level <= 60) return 2;
  return 3;
}

function palette(flagColours, level, levelCount, vocabulary) {
  const progress = levelCount > 2 ? (level - 2) / (levelCount - 2) : 0;
  const minDistance = 140 - 90 * Math.max(0, progress);
  const count = Math.min(distractorCount(level), maxPalette - flagColours.length);
  const chosen = [...flagColours];
  for (let k = 0; k < count; k++) {
    const target = flagColours[k % flagColours.length];
    const candidates = vocabulary
      .filter((c) => chosen.every((x) => rgbDistance(c, x) >= minDistance))
      .sort((a, b) => rgbDistance(a, target) - rgbDistance(b, target));
    if (candidates.length === 0) break;
    // One of the few nearest, changing from level to level, so neighbouring levels vary.
    chosen.push(candidates[(level + k) % Math.min(3, candidates.length)]);
  }
  const names = nameColours(chosen);
  return chosen.map((Color, i) => ({ Color, Name: names[i] }));
}

// Every layer colour of every flag, near-duplicates folded together.
function colourVocabulary(entries) {
  const vocabulary = [];
  for (const entry of entries) {
    for (const { color } of entry.flag.layers) {
      if (vocabulary.every((v) => rgbDistance(v, color) >= 24)) vocabulary.push(color);
    }
  }
  return vocabulary.sort();
}

function record(entry, id, levelCount, vocabulary) {
  const { country, flag } = entry;
  const layerColours = flag.layers.map((l) => l.color);
  return {
    ID: id,
    ...entry.facts,
    NamePronounce: overrides.pronounce[country.iso2] ?? country.name,
    Iso2: country.iso2,
    Iso3: country.iso3,
    IsoNumeric: country.numeric,
    UnMember: country.unMember,
    Flag: {
      File: `flags/${country.iso2.toLowerCase()}.svg`,
      Width: flag.width,
      Height: flag.height,
      Layers: flag.layers.map((l, i) => ({ Id: i + 1, Color: l.color, Elements: l.elements })),
      Paint: flag.paint.map((step) =>
        step.layer != null
          ? { Layer: flag.layers.findIndex((l) => l.id === step.layer) + 1, Elements: step.elements ?? flag.layers.find((l) => l.id === step.layer).elements }
          : { Decoration: step.decoration },
      ),
    },
    Palette: palette([...new Set(layerColours)], id, levelCount, vocabulary),
  };
}

function main() {
  const atlas = new Atlas();
  const flags = readFlagLayers(options.layers);
  const { chosen, skipped } = selectCountries(flags, atlas);
  const { kept, dropped } = dropLookAlikes(chosen);
  const ordered = levelOrder(kept);
  const vocabulary = colourVocabulary(ordered);
  const records = ordered.map((entry, i) => record(entry, i + 1, ordered.length, vocabulary));

  const text = `{"Countries":[\n${records.map((r) => JSON.stringify(r)).join(",\n")}\n]}\n`;
  writeIfChanged(options.out, text);

  for (const { country, reason } of [...skipped, ...dropped]) console.log(`  left out ${country.iso2} ${country.name}: ${reason}`);
  const un = records.filter((r) => r.UnMember).length;
  console.log(`catalogue: ${records.length} countries (${un} UN members), ${skipped.length + dropped.length} left out -> ${options.out}`);
}

main();
