// The catalogue's countries in every language of the game: names and currencies from Debian's
// iso-codes (the ISO 3166-1 and ISO 4217 translations) and Unicode CLDR (unicode-cldr-core), and
// capitals from the checked table names/capitals.json (README.md says where its names come
// from), into assets/names.json.
//
//   node names/build.mjs [--catalogue assets/catalogue.json] [--iso /usr/share/iso-codes/json]
//                        [--locale /usr/share/locale] [--cldr /usr/share/unicode/cldr/common]
//                        [--capitals names/capitals.json] [--out assets/names.json]
//
// A name is the ISO 3166-1 translation of the country's common name (else its name); where ISO
// has none, or its name is a formal one ("Bolivia, Plurinational State of"), CLDR's name for the
// territory. A currency is CLDR's name for the currency the catalogue names (matched by its
// English name, else the territory's current legal tender), else the ISO 4217 translation. A
// capital is the table's; where the table lacks one, CLDR's name of the city where one of its
// time zones is named after it ("Warschau"), else the catalogue's own (printed as a problem).
// Where the table and CLDR name a capital differently the table wins and a note says so. A
// country that ends with no name in some language is printed, and the game's asset check refuses
// the file.
import fs from "node:fs";
import path from "node:path";
import { assetsDir, parseOptions, readJson, toolsDir, writeIfChanged } from "../lib/paths.mjs";

const options = parseOptions(process.argv.slice(2), {
  catalogue: path.join(assetsDir, "catalogue.json"),
  iso: "/usr/share/iso-codes/json",
  locale: "/usr/share/locale",
  cldr: "/usr/share/unicode/cldr/common",
  capitals: path.join(toolsDir, "names/capitals.json"),
  out: path.join(assetsDir, "names.json"),
});

// The game's languages but English (the catalogue's own), as po/LINGUAS lists them, and the
// CLDR locale of each.
const linguas = fs
  .readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "../../po/LINGUAS"), "utf8")
  .split("\n")
  .map((line) => line.trim())
  .filter((line) => /^[a-zA-Z_]+$/.test(line));
const cldrLocale = (code) => (code === "pt_BR" ? "pt" : code);

for (const [file, pkg] of [
  [path.join(options.iso, "iso_3166-1.json"), "iso-codes"],
  [path.join(options.cldr, "main/en.xml"), "unicode-cldr-core"],
]) {
  if (!fs.existsSync(file)) throw new Error(`names: ${file} is missing (install Debian's ${pkg})`);
}

// A compiled gettext catalogue: message id -> translation.
function readMo(file) {
  const translations = new Map();
  if (!fs.existsSync(file)) return translations;
  const b = fs.readFileSync(file);
  const little = b.readUInt32LE(0) === 0x950412de;
  const u32 = (at) => (little ? b.readUInt32LE(at) : b.readUInt32BE(at));
  const count = u32(8);
  const originals = u32(12);
  const translated = u32(16);
  for (let i = 0; i < count; ++i) {
    const id = b.toString("utf8", u32(originals + 8 * i + 4), u32(originals + 8 * i + 4) + u32(originals + 8 * i));
    const text = b.toString("utf8", u32(translated + 8 * i + 4), u32(translated + 8 * i + 4) + u32(translated + 8 * i));
    if (id) translations.set(id.split("\u0004").pop().split("\0")[0], text.split("\0")[0]);
  }
  return translations;
}

function unescapeXml(text) {
  return text
    .replace(/&lt;/g, "<")
    .replace(/&gt;/g, ">")
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, "&")
    .trim();
}

// What one CLDR locale file says: territory names, currency names, city names of time zones.
function readCldr(locale) {
  const file = path.join(options.cldr, "main", `${locale}.xml`);
  const xml = fs.readFileSync(file, "utf8");
  const territories = new Map();
  for (const m of xml.matchAll(/<territory type="([A-Z0-9]+)"(\s+alt="[^"]*")?>([^<]*)<\/territory>/g))
    if (!m[2]) territories.set(m[1], unescapeXml(m[3]));
  const currencies = new Map();
  for (const m of xml.matchAll(/<currency type="([A-Z]{3})">([\s\S]*?)<\/currency>/g)) {
    const name = m[2].match(/<displayName>([^<]*)<\/displayName>/);
    if (name) currencies.set(m[1], unescapeXml(name[1]));
  }
  const cities = new Map();
  for (const m of xml.matchAll(/<zone type="([^"]+)">([\s\S]*?)<\/zone>/g)) {
    const city = m[2].match(/<exemplarCity>([^<]*)<\/exemplarCity>/);
    if (city) cities.set(m[1], unescapeXml(city[1]));
  }
  return { territories, currencies, cities };
}

const plain = (text) =>
  text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, " ")
    .trim();

const catalogue = readJson(options.catalogue).Countries;
const iso3166 = new Map(readJson(path.join(options.iso, "iso_3166-1.json"))["3166-1"].map((c) => [c.alpha_2, c]));
const iso4217 = readJson(path.join(options.iso, "iso_4217.json"))["4217"];
const english = readCldr("en");

// Every zone's English city ("Europe/Warsaw" -> "Warsaw", unless en.xml names it otherwise).
const zoneIds = new Set();
for (const m of fs.readFileSync(path.join(options.cldr, "bcp47/timezone.xml"), "utf8").matchAll(/alias="([^"]+)"/g))
  for (const zone of m[1].split(" ")) if (zone.includes("/")) zoneIds.add(zone);
const zonesOfCity = new Map();
for (const zone of zoneIds) {
  const city = english.cities.get(zone) ?? zone.split("/").pop().replace(/_/g, " ");
  const key = plain(city);
  if (!zonesOfCity.has(key)) zonesOfCity.set(key, []);
  zonesOfCity.get(key).push(zone);
}

// The currency of each territory today, from CLDR's supplemental data.
const legalTender = new Map();
const supplemental = fs.readFileSync(path.join(options.cldr, "supplemental/supplementalData.xml"), "utf8");
for (const m of supplemental.matchAll(/<region iso3166="([A-Z]{2})">([\s\S]*?)<\/region>/g)) {
  const current = [...m[2].matchAll(/<currency iso4217="([A-Z]{3})"([^/]*)\/>/g)].find(
    (c) => !/\bto="/.test(c[2]) && !/tender="false"/.test(c[2]),
  );
  if (current) legalTender.set(m[1], current[1]);
}
// English currency name -> the codes that go by it (the kyat names an old code and today's).
const currencyByName = new Map();
const nameCurrency = (name, code) => {
  const key = plain(name);
  if (!currencyByName.has(key)) currencyByName.set(key, []);
  if (!currencyByName.get(key).includes(code)) currencyByName.get(key).push(code);
};
for (const [code, name] of english.currencies) nameCurrency(name, code);
for (const c of iso4217) nameCurrency(c.name, c.alpha_3);
const currencyOf = (country) => {
  const tender = legalTender.get(country.Iso2);
  const named = currencyByName.get(plain(country.Currency)) ?? [];
  const current = new Set(legalTender.values());
  if (named.includes(tender)) return tender;
  return named.find((code) => current.has(code)) ?? tender ?? named[0];
};

// The hand-checked capitals: country code -> language -> name.
const capitalTable = readJson(options.capitals);
if (capitalTable.Format !== 1) throw new Error(`names: ${options.capitals}: unknown Format ${capitalTable.Format}`);

const formal = (name) => /[,(]/.test(name);
const languages = {};
const problems = [];
const notes = [];
let fromIso = 0;
let fromCldr = 0;
let capitalsFromTable = 0;
let capitalsFromCldr = 0;
for (const code of linguas) {
  const names = readMo(path.join(options.locale, code, "LC_MESSAGES/iso_3166-1.mo"));
  const currencyNames = readMo(path.join(options.locale, code, "LC_MESSAGES/iso_4217.mo"));
  const cldr = readCldr(cldrLocale(code));
  const countries = {};
  for (const country of catalogue) {
    const iso = iso3166.get(country.Iso2);
    const isoEnglish = iso ? (iso.common_name ?? iso.name) : undefined;
    let name = isoEnglish && !formal(isoEnglish) ? names.get(isoEnglish) : undefined;
    if (name && !formal(name)) ++fromIso;
    else {
      name = cldr.territories.get(country.Iso2);
      if (name) ++fromCldr;
    }
    const currencyCode = currencyOf(country);
    const isoCurrency = iso4217.find((c) => c.alpha_3 === currencyCode);
    const currency =
      cldr.currencies.get(currencyCode) ?? (isoCurrency ? currencyNames.get(isoCurrency.name) : undefined);
    const zones = zonesOfCity.get(plain(country.Capital)) ?? [];
    const city = zones.map((zone) => cldr.cities.get(zone)).find(Boolean);
    const listed = capitalTable.Capitals?.[country.Iso2]?.[code];
    if (listed) ++capitalsFromTable;
    else if (city) ++capitalsFromCldr;
    else problems.push(`${code}: ${country.Iso2} ${country.CountryName} has no capital but the English ${country.Capital}`);
    if (listed && city && listed !== city) notes.push(`${code} ${country.Iso2}: "${listed}" where CLDR says "${city}"`);
    if (!name) problems.push(`${code}: ${country.Iso2} ${country.CountryName} has no name`);
    if (!currency) problems.push(`${code}: ${country.Iso2} ${country.CountryName} has no currency (${currencyCode ?? "no code"})`);
    const entry = { Name: name ?? "" };
    entry.Capital = listed || city || country.Capital;
    entry.Currency = currency ?? country.Currency;
    countries[country.Iso2] = entry;
  }
  languages[code] = countries;
}

const lines = ['{"Format": 1, "Languages": {'];
const codes = Object.keys(languages);
codes.forEach((code, i) => {
  lines.push(`${JSON.stringify(code)}: {`);
  const entries = Object.entries(languages[code]);
  entries.forEach(([iso2, entry], j) => {
    lines.push(`  ${JSON.stringify(iso2)}: ${JSON.stringify(entry)}${j + 1 < entries.length ? "," : ""}`);
  });
  lines.push(`}${i + 1 < codes.length ? "," : ""}`);
});
lines.push("}}");
writeIfChanged(options.out, lines.join("\n") + "\n");
for (const problem of problems) console.log(`names: ${problem}`);
if (notes.length) {
  console.log(`names: note: ${notes.length} capitals of the table differ from CLDR's city names (the table's are kept):`);
  for (const note of notes) console.log(`names: note:   ${note}`);
}
console.log(
  `names: ${catalogue.length} countries in ${codes.length} languages -> ${options.out}: ` +
    `${fromIso} names from ISO 3166, ${fromCldr} from CLDR; capitals ${capitalsFromTable} from ` +
    `the table, ${capitalsFromCldr} from CLDR`,
);
