// Writes the interface pictures into assets/ui/*.svg with assets/ui/ui.json (each picture's size,
// purpose and stretchable border), and a contact sheet of all of them into
// tools/art/out/contact-sheet.png to check the look by eye (needs rsvg-convert).
//
//   node art/build.mjs [--sheet yes|no]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { assetsDir, parseOptions, toolsDir, writeIfChanged } from "../lib/paths.mjs";
import { pictures } from "./pictures.mjs";

const options = parseOptions(process.argv.slice(2), { sheet: "yes" });
const out = path.join(assetsDir, "ui");

const manifest = {};
for (const [name, { purpose, make, slice }] of Object.entries(pictures)) {
  const text = make();
  const [, width, height] = /width="(\d+)" height="(\d+)"/.exec(text);
  writeIfChanged(path.join(out, `${name}.svg`), text);
  manifest[name] = { File: `ui/${name}.svg`, Width: Number(width), Height: Number(height), Purpose: purpose, ...(slice && { Slice: slice }) };
}
for (const stale of fs.readdirSync(out).filter((f) => f.endsWith(".svg") && !(f.slice(0, -4) in pictures))) {
  fs.rmSync(path.join(out, stale));
}
writeIfChanged(path.join(out, "ui.json"), `${JSON.stringify(manifest, null, 1)}\n`);
console.log(`art: ${Object.keys(pictures).length} pictures -> ${out}`);

// Each picture rendered by librsvg, on a checked backdrop (white pictures show), with its name.
function contactSheet() {
  const sheetDir = path.join(toolsDir, "art", "out");
  fs.mkdirSync(sheetDir, { recursive: true });
  const cell = 170;
  const columns = 8;
  const names = Object.keys(pictures);
  const cells = names.map((name, i) => {
    const { Width: w, Height: h } = manifest[name];
    const scale = Math.min(1, 140 / Math.max(w, h));
    const png = execFileSync("rsvg-convert", ["-w", String(Math.round(w * scale)), path.join(out, `${name}.svg`)]);
    const [x, y] = [(i % columns) * cell, Math.floor(i / columns) * cell];
    return (
      `<g transform="translate(${x} ${y})"><rect x="4" y="4" width="${cell - 8}" height="${cell - 8}" rx="12" fill="${i % 2 ? "#8fb8de" : "#a9c9e8"}"/>` +
      `<image x="${(cell - w * scale) / 2}" y="${(cell - 20 - h * scale) / 2}" width="${w * scale}" height="${h * scale}" href="data:image/png;base64,${png.toString("base64")}"/>` +
      `<text x="${cell / 2}" y="${cell - 12}" font-family="Noto Sans" font-size="12" text-anchor="middle" fill="#17324d">${name}</text></g>`
    );
  });
  const rows = Math.ceil(names.length / columns);
  const sheet = `<svg xmlns="http://www.w3.org/2000/svg" width="${columns * cell}" height="${rows * cell}"><rect width="100%" height="100%" fill="#ffffff"/>${cells.join("")}</svg>`;
  fs.writeFileSync(path.join(sheetDir, "contact-sheet.svg"), sheet);
  execFileSync("rsvg-convert", ["-o", path.join(sheetDir, "contact-sheet.png"), path.join(sheetDir, "contact-sheet.svg")]);
  console.log(`art: contact sheet -> ${path.join(sheetDir, "contact-sheet.png")}`);
}

if (options.sheet === "yes") contactSheet();
