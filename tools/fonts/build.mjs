// Copies the game's fonts into assets/fonts with their licences: Fredoka (rounded, for the whole
// interface) and Noto Sans (the fallback for the letters Fredoka lacks), so the game never reads
// system fonts. Reports which catalogue letters only the fallback has.
//
//   node fonts/build.mjs [--catalogue assets/catalogue.json] [--noto /usr/share/fonts/truetype/noto]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { assetsDir, fromModules, parseOptions, readJson, writeIfChanged } from "../lib/paths.mjs";

const options = parseOptions(process.argv.slice(2), {
  catalogue: path.join(assetsDir, "catalogue.json"),
  noto: "/usr/share/fonts/truetype/noto",
});
const out = path.join(assetsDir, "fonts");
const fredoka = fromModules("@expo-google-fonts", "fredoka");

const fonts = [
  [path.join(fredoka, "400Regular", "Fredoka_400Regular.ttf"), "Fredoka-Regular.ttf"],
  [path.join(fredoka, "600SemiBold", "Fredoka_600SemiBold.ttf"), "Fredoka-SemiBold.ttf"],
  [path.join(fredoka, "700Bold", "Fredoka_700Bold.ttf"), "Fredoka-Bold.ttf"],
  [path.join(options.noto, "NotoSans-Regular.ttf"), "NotoSans-Regular.ttf"],
  [path.join(options.noto, "NotoSans-Bold.ttf"), "NotoSans-Bold.ttf"],
];
for (const [from, to] of fonts) {
  if (!fs.existsSync(from)) throw new Error(`fonts: ${from} is missing (Noto Sans comes with Debian's fonts-noto-core)`);
  writeIfChanged(path.join(out, to), fs.readFileSync(from));
}

// Both fonts are under the SIL Open Font License 1.1; Fredoka's package carries its full text.
const fredokaLicence = fs.readFileSync(path.join(fredoka, "LICENSE_FONT"), "utf8");
const licenceBody = fredokaLicence.slice(fredokaLicence.indexOf("\n") + 1);
writeIfChanged(path.join(out, "OFL-Fredoka.txt"), fredokaLicence);
writeIfChanged(path.join(out, "OFL-NotoSans.txt"), `Copyright 2010, 2012-2020 Google Inc., 2015-2020 Google LLC (Noto project)\n${licenceBody}`);

// fc-query prints a font's coverage as hexadecimal ranges: "20-7e a0-ac 131 ...".
function coverage(file) {
  const ranges = execFileSync("fc-query", ["--format=%{charset}", file], { encoding: "utf8" }).trim().split(/\s+/);
  const has = ranges.map((r) => r.split("-").map((h) => parseInt(h, 16)));
  return (code) => has.some(([lo, hi = lo]) => code >= lo && code <= hi);
}

const catalogue = readJson(options.catalogue).Countries;
const text = catalogue.flatMap((c) => [c.CountryName, c.Capital, c.Currency, c.Area]).join("");
const inFredoka = coverage(path.join(out, "Fredoka-Regular.ttf"));
const inNoto = coverage(path.join(out, "NotoSans-Regular.ttf"));
const letters = [...new Set(text)].filter((ch) => !inFredoka(ch.codePointAt(0)));
const uncovered = letters.filter((ch) => !inNoto(ch.codePointAt(0)));
if (uncovered.length > 0) throw new Error(`fonts: no font draws ${uncovered.join(" ")}`);
console.log(`fonts: ${fonts.length} fonts -> ${out}; only Noto Sans draws ${letters.join("") || "nothing"}`);
