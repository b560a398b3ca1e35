// The interface's look in one place: a bright palette, soft shadows, a thick rounded "lip" under
// every raised shape, and Tabler glyphs recoloured to sit on top. Everything returns SVG text.
import fs from "node:fs";
import { fromModules } from "../lib/paths.mjs";

// Each colour: the face's top, the face's bottom, and the darker lip below it.
export const colours = {
  blue: ["#7cc8ff", "#3fa9f5", "#1e78c8"],
  green: ["#8bea8f", "#4cd964", "#27a844"],
  orange: ["#ffc35c", "#ff9f1c", "#d9730d"],
  red: ["#ff8a8e", "#ff5a5f", "#d63031"],
  purple: ["#b39bff", "#8e6cf1", "#6243c8"],
  yellow: ["#ffe680", "#ffd23f", "#e0a800"],
  grey: ["#d8dee5", "#b8c1cc", "#8a95a3"],
  white: ["#ffffff", "#f1f4f8", "#c9d2dc"],
};
export const ink = "#2d3142";

const f = (n) => Number(n.toFixed(2));

export function svg(width, height, body, defs = "") {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<defs>${defs}<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter></defs>${body}</svg>\n`;
}

export function gradient(id, top, bottom) {
  return `<linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
}

// A raised shape: blurred shadow, dark lip `depth` below, gradient face, and a glossy band over
// the top of the face (`gloss`: [x, y, width, height] of the band, or null).
// `shape(dy, inset, paint)` returns the element for the shape moved down by dy and shrunk by inset.
export function raised(shape, colour, { depth = 8, id = "face", gloss = null } = {}) {
  const [top, bottom, lip] = colours[colour];
  let defs = gradient(id, top, bottom);
  let body = shape(depth + 4, 0, `fill="#000" opacity="0.22" filter="url(#soft)"`) + shape(depth, 0, `fill="${lip}"`) + shape(0, 0, `fill="url(#${id})"`);
  if (gloss) {
    const [x, y, w, h] = gloss;
    defs += `<clipPath id="${id}-gloss"><rect x="${f(x)}" y="${f(y)}" width="${f(w)}" height="${f(h)}"/></clipPath>`;
    body += `<g clip-path="url(#${id}-gloss)">${shape(0, 3, `fill="#fff" opacity="0.22"`)}</g>`;
  }
  return { defs, body };
}

export function roundedRect(x, y, w, h, r) {
  return (dy, inset, paint) =>
    `<rect x="${f(x + inset)}" y="${f(y + dy + inset)}" width="${f(w - 2 * inset)}" height="${f(h - 2 * inset)}" rx="${f(r)}" ${paint}/>`;
}

export function circle(cx, cy, r) {
  return (dy, inset, paint) => `<circle cx="${f(cx)}" cy="${f(cy + dy)}" r="${f(r - inset)}" ${paint}/>`;
}

// A Tabler icon's drawing (24×24 units), without its invisible frame path.
export function tablerGlyph(name, style = "outline") {
  const file = fromModules("@tabler", "icons", "icons", style, `${name}.svg`);
  const text = fs.readFileSync(file, "utf8");
  const inner = text.slice(text.indexOf(">", text.indexOf("<svg")) + 1, text.lastIndexOf("</svg>"));
  return inner.replace(/<path stroke="none" d="M0 0h24v24H0z" fill="none"\s*\/>/, "").replace(/\s+/g, " ").trim();
}

// A glyph scaled to `size`, centred on (cx, cy), in `colour`, with a soft shadow under it.
export function icon(name, cx, cy, size, { style = "outline", colour = "#fff", weight = 2.3 } = {}) {
  const glyph = tablerGlyph(name, style);
  const scale = size / 24;
  const paint = (c) =>
    style === "filled"
      ? `fill="${c}" stroke="none"`
      : `fill="none" stroke="${c}" stroke-width="${weight}" stroke-linecap="round" stroke-linejoin="round"`;
  const at = (dy) => `transform="translate(${f(cx - size / 2)} ${f(cy - size / 2 + dy)}) scale(${f(scale)})"`;
  return `<g ${at(size * 0.05)} ${paint("#000")} opacity="0.18">${glyph}</g><g ${at(0)} ${paint(colour)}>${glyph}</g>`;
}

// A five-pointed star's outline points around (cx, cy).
export function starPoints(cx, cy, outer, inner = outer * 0.5) {
  return Array.from({ length: 10 }, (_, i) => {
    const r = i % 2 ? inner : outer;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    return `${f(cx + r * Math.cos(a))},${f(cy + r * Math.sin(a))}`;
  }).join(" ");
}
