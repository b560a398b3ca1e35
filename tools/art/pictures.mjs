// Every interface picture of the game, by file name. Each entry says what it is for; stretchable
// pictures give `slice`, the border (left, top, right, bottom, in picture units) that must not
// stretch. Pictures meant to be tinted by the game are drawn in white and greys.
import { circle, colours, gradient, icon, ink, raised, roundedRect, starPoints, svg } from "./style.mjs";

const pad = 10; // room for the soft shadow around raised shapes

function pill(colour, width = 240, height = 96) {
  const depth = 8;
  const shape = roundedRect(pad, pad, width, height, height / 2);
  const { defs, body } = raised(shape, colour, { depth, gloss: [pad, pad, width, height * 0.45] });
  return svg(width + 2 * pad, height + depth + 2 * pad + 4, body, defs);
}

function roundSquare(colour, size = 96, glyph = null) {
  const depth = 7;
  const { defs, body } = raised(roundedRect(pad, pad, size, size, size * 0.28), colour, { depth, gloss: [pad, pad, size, size * 0.42] });
  return svg(size + 2 * pad, size + depth + 2 * pad + 4, body + (glyph ? icon(glyph.name, pad + size / 2, pad + size / 2, size * 0.56, glyph) : ""), defs);
}

function roundButton(colour, glyph = null, size = 96) {
  const depth = 7;
  const r = size / 2;
  const { defs, body } = raised(circle(pad + r, pad + r, r), colour, { depth, gloss: [pad, pad, size, size * 0.42] });
  const mark = glyph ? icon(glyph.name, pad + r, pad + r, size * 0.56, glyph) : "";
  return svg(size + 2 * pad, size + depth + 2 * pad + 4, body + mark, defs);
}

function glyphOnly(name, style = "outline") {
  return svg(96, 96, icon(name, 48, 48, 80, { style, weight: 2.2 }));
}

function panel() {
  const [w, h, r] = [480, 360, 40];
  const body =
    `<rect x="${pad}" y="${pad + 8}" width="${w}" height="${h}" rx="${r}" fill="#000" opacity="0.2" filter="url(#soft)"/>` +
    `<rect x="${pad}" y="${pad}" width="${w}" height="${h}" rx="${r}" fill="#ffffff" stroke="#e3e8ef" stroke-width="3"/>` +
    `<rect x="${pad + 14}" y="${pad + 14}" width="${w - 28}" height="${h - 28}" rx="${r - 12}" fill="url(#inner)"/>`;
  return svg(w + 2 * pad, h + 2 * pad + 12, body, gradient("inner", "#f7fbff", "#eef4fb"));
}

function ribbon(colour) {
  const [top, bottom, lip] = colours[colour];
  const body =
    `<path d="M10 34 L60 34 L60 96 L10 96 L32 65 Z" fill="${lip}"/><path d="M390 34 L340 34 L340 96 L390 96 L368 65 Z" fill="${lip}"/>` +
    `<path d="M40 30 Q200 8 360 30 L360 92 Q200 70 40 92 Z" fill="#000" opacity="0.2" filter="url(#soft)" transform="translate(0 6)"/>` +
    `<path d="M40 22 Q200 0 360 22 L360 84 Q200 62 40 84 Z" fill="url(#band)"/>` +
    `<path d="M40 22 Q200 0 360 22 L360 40 Q200 18 40 40 Z" fill="#fff" opacity="0.25"/>`;
  return svg(400, 110, body, gradient("band", top, bottom));
}

function badge(colour, glyph = null, size = 56) {
  const r = size / 2;
  const [top, bottom, lip] = colours[colour];
  const body =
    `<circle cx="${r + 4}" cy="${r + 6}" r="${r}" fill="#000" opacity="0.2" filter="url(#soft)"/>` +
    `<circle cx="${r + 4}" cy="${r + 4}" r="${r}" fill="${lip}"/><circle cx="${r + 4}" cy="${r + 2}" r="${r - 3}" fill="url(#b)"/>` +
    (glyph ? icon(glyph.name, r + 4, r + 2, size * 0.6, glyph) : "");
  return svg(size + 8, size + 10, body, gradient("b", top, bottom));
}

function star(fillTop, fillBottom, edge) {
  const points = starPoints(64, 66, 58);
  const body =
    `<polygon points="${starPoints(64, 72, 58)}" fill="#000" opacity="0.2" filter="url(#soft)" stroke="#000" stroke-width="10" stroke-linejoin="round"/>` +
    `<polygon points="${points}" fill="url(#s)" stroke="${edge}" stroke-width="8" stroke-linejoin="round"/>` +
    `<polygon points="${starPoints(58, 52, 22)}" fill="#fff" opacity="0.35"/>`;
  return svg(128, 136, body, gradient("s", fillTop, fillBottom));
}

function mark(colour, drawing) {
  const [top, bottom, lip] = colours[colour];
  const body =
    `<circle cx="70" cy="76" r="60" fill="#000" opacity="0.22" filter="url(#soft)"/>` +
    `<circle cx="70" cy="72" r="60" fill="${lip}"/><circle cx="70" cy="66" r="58" fill="url(#m)" stroke="#fff" stroke-width="6"/>` +
    `<path d="${drawing}" fill="none" stroke="#000" stroke-opacity="0.15" stroke-width="16" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 4)"/>` +
    `<path d="${drawing}" fill="none" stroke="#fff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>`;
  return svg(140, 144, body, gradient("m", top, bottom));
}

// A gloved pointing hand, finger up: the shapes are drawn twice, first with a thick outline,
// then filled on top, so only the silhouette keeps the outline.
function hand() {
  const shapes = [
    `<rect x="46" y="8" width="30" height="92" rx="15"/>`,
    `<rect x="30" y="62" width="84" height="82" rx="30"/>`,
    `<rect x="72" y="52" width="26" height="44" rx="13"/>`,
    `<rect x="92" y="60" width="24" height="42" rx="12"/>`,
    `<ellipse cx="30" cy="98" rx="16" ry="26" transform="rotate(-28 30 98)"/>`,
  ].join("");
  const body =
    `<g transform="translate(4 8)" fill="#000" opacity="0.2" filter="url(#soft)">${shapes}</g>` +
    `<g fill="${ink}" stroke="${ink}" stroke-width="12" stroke-linejoin="round">${shapes}</g>` +
    `<g fill="url(#glove)">${shapes}</g>` +
    `<path d="M76 94 V80 M98 98 V86" fill="none" stroke="${ink}" stroke-width="4" stroke-linecap="round" opacity="0.45"/>` +
    `<rect x="52" y="14" width="10" height="34" rx="5" fill="#fff" opacity="0.8"/>`;
  return svg(132, 156, `<g transform="rotate(-12 66 80)">${body}</g>`, gradient("glove", "#ffffff", "#e6ecf4"));
}

function gift(open) {
  const box = `<rect x="26" y="78" width="108" height="82" rx="12" fill="url(#box)"/><rect x="26" y="78" width="108" height="16" fill="#000" opacity="0.12"/>`;
  const ribbonV = `<rect x="70" y="78" width="20" height="82" fill="url(#tape)"/>`;
  const lid = `<rect x="16" y="56" width="128" height="30" rx="10" fill="url(#lid)"/><rect x="70" y="56" width="20" height="30" fill="url(#tape)"/>`;
  const bow =
    `<path d="M80 56 C56 24 30 38 44 54 C50 60 66 60 80 56 Z" fill="url(#tape)" stroke="#e0a800" stroke-width="3"/>` +
    `<path d="M80 56 C104 24 130 38 116 54 C110 60 94 60 80 56 Z" fill="url(#tape)" stroke="#e0a800" stroke-width="3"/>` +
    `<circle cx="80" cy="56" r="9" fill="#ffe680" stroke="#e0a800" stroke-width="3"/>`;
  const sparkles = open
    ? [[48, 64, 8], [116, 60, 7], [96, 44, 5]].map(([x, y, r]) => `<polygon points="${starPoints(x, y, r, r * 0.4)}" fill="#ffd23f"/>`).join("")
    : "";
  const top = open ? `<g transform="translate(-4 -34) rotate(-18 16 86)">${lid}${bow}</g>` : lid + bow;
  const glow = open ? `<ellipse cx="80" cy="78" rx="52" ry="14" fill="#fff6c2" opacity="0.9" filter="url(#soft)"/>` : "";
  const body = `<ellipse cx="80" cy="164" rx="62" ry="8" fill="#000" opacity="0.2" filter="url(#soft)"/>${glow}${box}${ribbonV}${top}${sparkles}`;
  const defs = gradient("box", "#ff8a8e", "#e8434a") + gradient("lid", "#ff9ea1", "#ff5a5f") + gradient("tape", "#ffe680", "#ffc61a");
  // Room above the box for the opened lid.
  return svg(160, 206, `<g transform="translate(0 30)">${body}</g>`, defs);
}

// The loading screen's emblem: a waving three-stripe flag with a brush, on a sunny disc.
function logo() {
  const wave = (y) => `M70 ${y} C110 ${y - 18} 150 ${y + 18} 190 ${y} S250 ${y - 18} 270 ${y}`;
  const stripes = ["#ff5a5f", "#ffffff", "#3fa9f5"]
    .map((c, i) => `<path d="${wave(90 + i * 40)} L270 ${130 + i * 40} C250 ${148 + i * 40} 210 ${112 + i * 40} 190 ${130 + i * 40} S110 ${112 + i * 40} 70 ${130 + i * 40} Z" fill="${c}"/>`)
    .join("");
  const body =
    `<circle cx="170" cy="170" r="150" fill="url(#sun)"/><circle cx="170" cy="170" r="150" fill="none" stroke="#fff" stroke-width="10" opacity="0.7"/>` +
    `<rect x="56" y="70" width="14" height="220" rx="7" fill="${ink}"/><circle cx="63" cy="66" r="12" fill="#ffd23f" stroke="${ink}" stroke-width="5"/>` +
    `<g stroke="${ink}" stroke-width="6" stroke-linejoin="round">${stripes}</g>` +
    `<g transform="rotate(35 240 250)"><rect x="228" y="180" width="24" height="90" rx="10" fill="#8e6cf1" stroke="${ink}" stroke-width="5"/>` +
    `<rect x="226" y="256" width="28" height="22" fill="#d8dee5" stroke="${ink}" stroke-width="5"/>` +
    `<path d="M226 276 Q240 316 254 276 Z" fill="#4cd964" stroke="${ink}" stroke-width="5" stroke-linejoin="round"/></g>`;
  return svg(340, 340, body, `<radialGradient id="sun"><stop offset="0" stop-color="#fff3b0"/><stop offset="1" stop-color="#ffd23f"/></radialGradient>`);
}

function splashBackground() {
  const rays = Array.from({ length: 12 }, (_, i) => {
    const a = (i * Math.PI) / 6;
    const b = a + Math.PI / 14;
    const p = (t) => `${270 + 900 * Math.cos(t)},${380 + 900 * Math.sin(t)}`;
    // fill-opacity rather than opacity: the same look, without a layer the size of the picture
    // for each ray to be drawn into and blended.
    return `<polygon points="270,380 ${p(a)} ${p(b)}" fill="#fff" fill-opacity="0.08"/>`;
  }).join("");
  return svg(540, 960, `<rect width="540" height="960" fill="url(#sky)"/>${rays}`, gradient("sky", "#7cc8ff", "#2f8fe0"));
}

function backgroundTile() {
  const dots = [[16, 16], [80, 48], [48, 96], [112, 112]]
    .map(([x, y], i) => (i % 2 ? `<circle cx="${x}" cy="${y}" r="6" fill="#fff" opacity="0.18"/>` : `<polygon points="${starPoints(x, y, 8)}" fill="#fff" opacity="0.16"/>`))
    .join("");
  return svg(128, 128, `<rect width="128" height="128" fill="#5db8f7"/>${dots}`);
}

// A ring of twelve dots, fading round the circle, its head leading a counter-clockwise turn: the
// game turns it while something loads.
function spinner() {
  const [c, r] = [64, 44];
  const dots = Array.from({ length: 12 }, (_, i) => {
    const a = (i / 12) * 2 * Math.PI;
    const [x, y] = [c - r * Math.sin(a), c - r * Math.cos(a)];
    return `<circle cx="${x.toFixed(2)}" cy="${y.toFixed(2)}" r="${(7 + i * 0.5).toFixed(2)}" fill="#fff" opacity="${(0.2 + (0.8 * i) / 11).toFixed(2)}"/>`;
  }).join("");
  return svg(128, 128, dots);
}

function bar(fill) {
  const [w, h] = [400, 36];
  if (!fill) {
    return svg(w + 8, h + 8, `<rect x="4" y="4" width="${w}" height="${h}" rx="${h / 2}" fill="#1e3a5f" opacity="0.35"/><rect x="4" y="4" width="${w}" height="${h}" rx="${h / 2}" fill="none" stroke="#fff" stroke-width="4"/>`);
  }
  const body = `<rect x="4" y="4" width="${w}" height="${h}" rx="${h / 2}" fill="url(#fill)"/><rect x="${4 + h / 2}" y="9" width="${w - h}" height="${h * 0.28}" rx="${h * 0.14}" fill="#fff" opacity="0.45"/>`;
  return svg(w + 8, h + 8, body, gradient("fill", "#ffe680", "#ff9f1c"));
}

function toggle(on) {
  const [top, bottom, lip] = colours[on ? "green" : "grey"];
  const knob = on ? 118 : 50;
  const body =
    `<rect x="10" y="14" width="148" height="72" rx="36" fill="${lip}"/><rect x="10" y="10" width="148" height="70" rx="35" fill="url(#t)"/>` +
    `<circle cx="${knob}" cy="50" r="30" fill="#000" opacity="0.2" filter="url(#soft)"/>` +
    `<circle cx="${knob}" cy="45" r="29" fill="#fff" stroke="${colours.white[2]}" stroke-width="3"/>`;
  return svg(168, 96, body, gradient("t", top, bottom));
}

function colourButton(frame) {
  if (frame) {
    return svg(132, 132, `<circle cx="66" cy="66" r="58" fill="none" stroke="#fff" stroke-width="10"/><circle cx="66" cy="66" r="63" fill="none" stroke="${ink}" stroke-width="4"/><polygon points="${starPoints(106, 22, 14)}" fill="#ffd23f" stroke="${ink}" stroke-width="3" stroke-linejoin="round"/>`);
  }
  // White and greys, so the game's tint colours the face and darkens the lip alike.
  const body =
    `<circle cx="56" cy="62" r="48" fill="#000" opacity="0.22" filter="url(#soft)"/><circle cx="56" cy="60" r="48" fill="#bfbfbf"/>` +
    `<circle cx="56" cy="54" r="48" fill="#ffffff"/><path d="M20 40 A44 44 0 0 1 92 40 A60 40 0 0 0 20 40 Z" fill="#fff" opacity="0.5"/>`;
  return svg(112, 120, body);
}

function coin() {
  const body =
    `<circle cx="52" cy="58" r="44" fill="#000" opacity="0.2" filter="url(#soft)"/><circle cx="52" cy="54" r="44" fill="#e0a800"/>` +
    `<circle cx="52" cy="50" r="42" fill="url(#c)"/><circle cx="52" cy="50" r="32" fill="none" stroke="#e0a800" stroke-width="4"/>` +
    icon("bulb", 52, 50, 42, { style: "filled", colour: "#fff7d1" });
  return svg(104, 108, body, gradient("c", "#ffe680", "#ffc61a"));
}

function pin() {
  const body =
    `<ellipse cx="40" cy="100" rx="18" ry="6" fill="#000" opacity="0.25" filter="url(#soft)"/>` +
    `<path d="M40 100 C28 76 8 62 8 40 A32 32 0 0 1 72 40 C72 62 52 76 40 100 Z" fill="#ff5a5f" stroke="${ink}" stroke-width="5" stroke-linejoin="round"/>` +
    `<circle cx="40" cy="40" r="13" fill="#fff" stroke="${ink}" stroke-width="4"/>`;
  return svg(80, 110, body);
}

// The paint splash that floods a layer: a white blob, tinted and scaled by the game.
function paintSplash() {
  const bumps = Array.from({ length: 12 }, (_, i) => {
    const a = (i * Math.PI) / 6;
    const r = i % 2 ? 40 : 46;
    return `<circle cx="${(64 + r * Math.cos(a)).toFixed(1)}" cy="${(64 + r * Math.sin(a)).toFixed(1)}" r="${i % 2 ? 12 : 9}" fill="#fff"/>`;
  }).join("");
  return svg(128, 128, `<circle cx="64" cy="64" r="44" fill="#fff"/>${bumps}`);
}

const particle = (shape) => svg(32, 32, shape);

export const pictures = {
  panel: { purpose: "popup and card board", make: panel, slice: [60, 60, 60, 72] },
  panel_title: { purpose: "ribbon behind a popup's title", make: () => ribbon("orange"), slice: [70, 0, 70, 0] },
  tile: { purpose: "collection tile frame", make: () => roundSquare("white", 150), slice: [50, 50, 50, 60] },
  ...Object.fromEntries(
    ["green", "blue", "orange", "red", "purple", "grey", "white"].map((c) => [`button_${c}`, { purpose: `${c} text button`, make: () => pill(c), slice: [58, 0, 58, 0] }]),
  ),
  ...Object.fromEntries(
    ["blue", "green", "orange", "red", "purple", "yellow", "grey"].map((c) => [`button_round_${c}`, { purpose: `${c} round base under an icon`, make: () => roundButton(c) }]),
  ),
  tab: { purpose: "navigation tab background, tinted by the game", make: () => roundSquare("white", 110) },
  nav_bar: {
    purpose: "bottom navigation bar",
    make: () => svg(540, 130, `<rect x="0" y="12" width="540" height="130" rx="40" fill="#000" opacity="0.18" filter="url(#soft)"/><rect x="0" y="16" width="540" height="130" rx="40" fill="#fff"/>`),
    slice: [60, 40, 60, 0],
  },
  // Composite buttons for the screens' most used controls.
  button_close: { purpose: "close a popup", make: () => roundButton("red", { name: "x", weight: 3.2 }, 80) },
  button_settings: { purpose: "open the settings", make: () => roundButton("blue", { name: "settings", weight: 2.6 }) },
  button_home: { purpose: "back to the home screen", make: () => roundButton("blue", { name: "home", weight: 2.6 }) },
  button_hint: { purpose: "use a hint", make: () => roundButton("yellow", { name: "bulb", style: "filled" }) },
  button_play: { purpose: "start a level", make: () => roundButton("green", { name: "player-play", style: "filled" }, 140) },
  button_next: { purpose: "next country or question", make: () => roundButton("green", { name: "chevron-right", weight: 3.2 }) },
  button_prev: { purpose: "previous country", make: () => roundButton("green", { name: "chevron-left", weight: 3.2 }) },
  button_replay: { purpose: "play again", make: () => roundButton("orange", { name: "refresh", weight: 2.8 }) },
  button_privacy: { purpose: "privacy options", make: () => roundButton("purple", { name: "shield-lock", weight: 2.4 }) },
  ...Object.fromEntries(
    [["sound", "volume", "volume-off"], ["music", "music", "music-off"], ["vibration", "device-mobile-vibration", "device-mobile-off"]].flatMap(([what, on, off]) => [
      [`button_${what}_on`, { purpose: `${what} switched on`, make: () => roundButton("green", { name: on, weight: 2.5 }) }],
      [`button_${what}_off`, { purpose: `${what} switched off`, make: () => roundButton("grey", { name: off, weight: 2.5 }) }],
    ]),
  ),
  switch_on: { purpose: "settings switch, on", make: () => toggle(true) },
  switch_off: { purpose: "settings switch, off", make: () => toggle(false) },
  // White glyphs to lay over a base or a tab.
  ...Object.fromEntries(
    [
      ["home", "home"], ["map", "world"], ["collection", "cards"], ["quiz", "help"], ["minigame", "device-gamepad-2"],
      ["settings", "settings"], ["close", "x"], ["sound_on", "volume"], ["sound_off", "volume-off"], ["music_on", "music"],
      ["music_off", "music-off"], ["vibration_on", "device-mobile-vibration"], ["vibration_off", "device-mobile-off"],
      ["next", "chevron-right"], ["prev", "chevron-left"], ["replay", "refresh"], ["share", "share"], ["no_internet", "wifi-off"],
      ["info", "info-circle"], ["trophy", "trophy"], ["colour_names_on", "palette"], ["colour_names_off", "palette-off"],
    ].map(([name, glyph]) => [`icon_${name}`, { purpose: `icon: ${name.replace("_", " ")}`, make: () => glyphOnly(glyph) }]),
  ),
  ...Object.fromEntries(
    [["play", "player-play"], ["lock", "lock"], ["hint", "bulb"], ["star", "star"], ["gift", "gift"], ["ad", "ad"], ["video", "video"], ["heart", "heart"]].map(([name, glyph]) => [
      `icon_${name}`,
      { purpose: `icon: ${name}`, make: () => glyphOnly(glyph, "filled") },
    ]),
  ),
  badge_hint: { purpose: "hint mark beside the hint count", make: () => badge("yellow", { name: "bulb", style: "filled" }) },
  badge_ad: { purpose: "watch-an-ad mark on a button", make: () => badge("purple", { name: "video", style: "filled" }) },
  badge_lock: { purpose: "a locked item", make: () => badge("grey", { name: "lock", style: "filled" }) },
  badge_count: { purpose: "red bubble behind a number", make: () => badge("red", null, 44) },
  coin: { purpose: "the hint currency", make: coin },
  tick: { purpose: "a right flag or answer", make: () => mark("green", "M40 68 L62 90 L102 46") },
  cross: { purpose: "a wrong flag or answer", make: () => mark("red", "M46 42 L94 90 M94 42 L46 90") },
  star_gold: { purpose: "a lit rating star", make: () => star("#ffe066", "#ffb800", "#e09a00") },
  star_silver: { purpose: "an unlit rating star", make: () => star("#eef1f5", "#c2cad3", "#98a3af") },
  hand: { purpose: "the tutorial's pointing hand (fingertip at 61,14)", make: hand },
  gift_closed: { purpose: "daily gift, waiting", make: () => gift(false) },
  gift_open: { purpose: "daily gift, opened", make: () => gift(true) },
  logo: { purpose: "loading screen emblem", make: logo },
  splash_background: { purpose: "loading screen background", make: splashBackground },
  background_tile: { purpose: "repeating screen background (scrolled)", make: backgroundTile },
  spinner: { purpose: "loading spinner, turned by the game", make: spinner },
  bar_track: { purpose: "loading or time bar, empty track", make: () => bar(false), slice: [22, 0, 22, 0] },
  bar_fill: { purpose: "loading or time bar, filled part", make: () => bar(true), slice: [22, 0, 22, 0] },
  colour_button: { purpose: "palette button, tinted with its colour", make: () => colourButton(false) },
  colour_button_frame: { purpose: "selection frame around a palette button", make: () => colourButton(true) },
  paint_splash: { purpose: "the splash that floods a painted layer, tinted", make: paintSplash },
  map_pin: { purpose: "marker of the next level on the map", make: pin },
  particle_star: { purpose: "win burst particle, tinted", make: () => particle(`<polygon points="${starPoints(16, 17, 15)}" fill="#fff"/>`) },
  particle_dot: { purpose: "win burst particle, tinted", make: () => particle(`<circle cx="16" cy="16" r="12" fill="#fff"/>`) },
  particle_confetti: { purpose: "win burst particle, tinted", make: () => particle(`<rect x="9" y="4" width="14" height="24" rx="4" fill="#fff"/>`) },
};
