// Checks tools/names/capitals.json, the capital of every catalogue country in every language of
// the game but English (see README.md for where the names come from):
//
//   node names/check-capitals.mjs [--catalogue assets/catalogue.json]
//                                 [--capitals names/capitals.json] [--linguas po/LINGUAS]
//
// Every country and every language is there and filled; Russian and Ukrainian are written in
// Cyrillic and the others in Latin letters; no stray, doubled or invisible spaces (CLDR's German
// "Reykjavík" hides soft hyphens) and composed letters (NFC, so Vietnamese tones stack the same
// way everywhere); a country with several capitals names as many in each language, separated the
// same way (", "). Prints each fault and exits 1 if there is any.
import fs from "node:fs";
import path from "node:path";
import { assetsDir, parseOptions, readJson, rootDir, toolsDir } from "../lib/paths.mjs";

const options = parseOptions(process.argv.slice(2), {
  catalogue: path.join(assetsDir, "catalogue.json"),
  capitals: path.join(toolsDir, "names/capitals.json"),
  linguas: path.join(rootDir, "po/LINGUAS"),
});

const languages = fs
  .readFileSync(options.linguas, "utf8")
  .split("\n")
  .map((line) => line.trim())
  .filter((line) => /^[a-zA-Z_]+$/.test(line));
const cyrillic = new Set(["ru", "uk"]);
const separator = ", ";

const catalogue = readJson(options.catalogue).Countries;
const file = readJson(options.capitals);
const faults = [];
const fault = (text) => faults.push(text);

if (file.Format !== 1) fault(`Format is ${JSON.stringify(file.Format)}, expected 1`);
const capitals = file.Capitals && typeof file.Capitals === "object" ? file.Capitals : {};
if (!file.Capitals) fault("no Capitals object");

const known = new Set(catalogue.map((country) => country.Iso2));
for (const key of Object.keys(capitals)) if (!known.has(key)) fault(`${key}: not a catalogue country`);

// A fault in one name, or undefined.
function nameFault(language, name, englishParts) {
  if (typeof name !== "string" || name === "") return "is missing or empty";
  if (/[\p{Cf}\u00a0\u2000-\u200a\u202f\u3000\t\r\n]/u.test(name)) return "has an invisible or non-breaking character";
  if (name !== name.trim() || name.includes("  ")) return "has stray spaces";
  if (name !== name.normalize("NFC")) return "is not in composed form (NFC)";
  const parts = name.split(separator);
  if (parts.some((part) => part.trim() === "" || part !== part.trim())) return "has an empty or padded part";
  if (parts.length !== englishParts.length)
    return `names ${parts.length} capital(s) where English names ${englishParts.length}`;
  const letters = [...name].filter((ch) => /\p{L}/u.test(ch));
  const script = cyrillic.has(language) ? /\p{Script=Cyrillic}/u : /\p{Script=Latin}/u;
  // The apostrophe letter (Ukrainian "Скопʼє") belongs to no script.
  const foreign = letters.filter((ch) => !script.test(ch) && !/\p{Script=Common}/u.test(ch));
  if (foreign.length) return `has letters outside its script: ${foreign.join("")}`;
  return undefined;
}

let names = 0;
for (const country of catalogue) {
  const entry = capitals[country.Iso2];
  const label = `${country.Iso2} ${country.CountryName} (${country.Capital})`;
  if (!entry || typeof entry !== "object") {
    fault(`${label}: missing`);
    continue;
  }
  for (const language of Object.keys(entry))
    if (!languages.includes(language)) fault(`${label}: unknown language ${language}`);
  const englishParts = country.Capital.split(separator);
  for (const language of languages) {
    const problem = nameFault(language, entry[language], englishParts);
    if (problem) fault(`${label} ${language}: ${JSON.stringify(entry[language] ?? null)} ${problem}`);
    else ++names;
  }
}

for (const text of faults) console.log(`capitals: ${text}`);
console.log(
  `capitals: ${catalogue.length} countries, ${languages.length} languages, ${names} names good, ` +
    `${faults.length} fault(s) in ${options.capitals}`,
);
process.exit(faults.length ? 1 : 0);
