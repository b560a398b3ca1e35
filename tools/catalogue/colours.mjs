// Colour arithmetic for palettes: distances in 8-bit RGB (the unit the flag layers were snapped in)
// and plain colour names chosen in CIELAB, which matches what a person calls "the same colour".

export function parseHex(hex) {
  const m = /^#([0-9a-f]{6})$/.exec(hex);
  if (!m) throw new Error(`not a #rrggbb colour: ${hex}`);
  const v = parseInt(m[1], 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

export function rgbDistance(a, b) {
  const [p, q] = [parseHex(a), parseHex(b)];
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

function toLab(hex) {
  const linear = parseHex(hex).map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  const [r, g, b] = linear;
  const xyz = [
    (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
    0.2126 * r + 0.7152 * g + 0.0722 * b,
    (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883,
  ];
  const [fx, fy, fz] = xyz.map((t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116));
  return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)];
}

function labDistance(a, b) {
  const [p, q] = [toLab(a), toLab(b)];
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// A small vocabulary a child could use; one swatch each, typical of how flags use the colour.
const namedColours = [
  ["white", "#ffffff"], ["cream", "#fff5d0"], ["black", "#000000"], ["dark grey", "#404040"],
  ["grey", "#8c8c8c"], ["silver", "#c8c8c8"], ["red", "#e4002b"], ["crimson", "#c8102e"],
  ["dark red", "#9e1b32"], ["maroon", "#6d1a36"], ["pink", "#f49ac1"], ["magenta", "#d6007e"],
  ["orange", "#ff8200"], ["dark orange", "#d65a00"], ["yellow", "#ffd100"], ["light yellow", "#fff176"],
  ["gold", "#c99700"], ["tan", "#d2b48c"], ["beige", "#e8d8b0"], ["brown", "#7b4a12"],
  ["dark brown", "#4a2c0a"], ["olive", "#808000"], ["lime", "#a6d608"], ["light green", "#78be20"],
  ["green", "#009a44"], ["dark green", "#00573f"], ["teal", "#00877a"], ["turquoise", "#40c8c0"],
  ["light blue", "#6cace4"], ["sky blue", "#00a3e0"], ["blue", "#0033a0"], ["dark blue", "#00247d"],
  ["navy blue", "#001a4d"], ["lavender", "#b57edc"], ["purple", "#6f2c91"],
];

// Names for a palette, in its order: each colour takes the nearest name not yet taken, so the
// names of one palette always tell its buttons apart.
export function nameColours(hexes) {
  const taken = new Set();
  return hexes.map((hex) => {
    const [name] = namedColours
      .filter(([n]) => !taken.has(n))
      .map(([n, swatch]) => [n, labDistance(hex, swatch)])
      .reduce((best, next) => (next[1] < best[1] ? next : best));
    taken.add(name);
    return name;
  });
}
