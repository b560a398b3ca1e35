// Draws assets/map.json as the game would (filled triangles, ring outlines, anchors) into
// tools/map/out/map-lod<N>.png, to check the shapes by eye.
//
//   node map/preview.mjs [--map assets/map.json] [--lod 2] [--width 2000] [--box x0,y0,x1,y1]
import { execFileSync } from "node:child_process";
import path from "node:path";
import { assetsDir, parseOptions, readJson, toolsDir, writeIfChanged } from "../lib/paths.mjs";

const options = parseOptions(process.argv.slice(2), {
  map: path.join(assetsDir, "map.json"),
  lod: "2",
  width: "2000",
  box: "",
});
const map = readJson(options.map);
const lod = Number(options.lod);
const [x0, y0, x1, y1] = options.box ? options.box.split(",").map(Number) : map.Bounds;
const width = Number(options.width);
const scale = width / (x1 - x0);
const height = Math.round((y1 - y0) * scale);
const sx = (x) => ((x - x0) * scale).toFixed(1);
const sy = (y) => ((y1 - y) * scale).toFixed(1);

function triangles({ Points: p, Triangles: t }, fill) {
  let d = "";
  for (let i = 0; i < t.length; i += 3) {
    d += `M${sx(p[2 * t[i]])} ${sy(p[2 * t[i] + 1])}L${sx(p[2 * t[i + 1]])} ${sy(p[2 * t[i + 1] + 1])}L${sx(p[2 * t[i + 2]])} ${sy(p[2 * t[i + 2] + 1])}z`;
  }
  return `<path fill="${fill}" stroke="${fill}" stroke-width="0.3" d="${d}"/>`;
}

function outlines({ Points: p, Rings: rings }) {
  let d = "";
  let start = 0;
  for (const n of rings) {
    for (let i = 0; i < n; i++) d += `${i ? "L" : "M"}${sx(p[2 * (start + i)])} ${sy(p[2 * (start + i) + 1])}`;
    d += "z";
    start += n;
  }
  return `<path fill="none" stroke="#334" stroke-width="0.5" d="${d}"/>`;
}

const hue = (id) => (id * 137.508) % 360;
const body = [];
for (const shape of map.Background) body.push(triangles(shape.Lods[lod], "#d8d2c4"));
for (const c of map.Countries) {
  body.push(triangles(c.Lods[lod], `hsl(${hue(c.ID)},55%,70%)`), outlines(c.Lods[lod]));
  for (const part of c.Parts ?? []) body.push(triangles(part, "#e0245e"), `<circle cx="${sx(part.Anchor[0])}" cy="${sy(part.Anchor[1])}" r="4" fill="none" stroke="#e0245e"/>`);
  body.push(`<circle cx="${sx(c.Anchor[0])}" cy="${sy(c.Anchor[1])}" r="1.5" fill="#000"/>`);
}
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"><rect width="100%" height="100%" fill="#9ecae1"/>${body.join("")}</svg>`;
const out = path.join(toolsDir, "map", "out", `map-lod${lod}`);
writeIfChanged(`${out}.svg`, svg);
execFileSync("rsvg-convert", ["-o", `${out}.png`, `${out}.svg`]);
console.log(`${out}.png (${width}x${height})`);
