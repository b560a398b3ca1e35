// Synthesises the game's sound effects (one per Sounds value, named after it in lower case) and
// the calm background music loop into assets/sounds/*.ogg.
//
//   node sounds/build.mjs
import path from "node:path";
import { assetsDir, writeIfChanged } from "../lib/paths.mjs";
import { Track, bell, envelope, filteredNoise, note, pad, sweep } from "./synth.mjs";

const out = path.join(assetsDir, "sounds");

function mono(seconds, build) {
  const track = new Track(seconds);
  build(track);
  track.fadeOut(0.015);
  track.normalise(0.85);
  return track;
}

// Bright, short and soft-edged: the palette of a friendly casual game.
const effects = {
  // A light tap.
  click: mono(0.07, (t) => {
    t.add(0, 0.07, bell(1800, 0.012, 0.3));
    t.add(0, 0.02, filteredNoise(1, () => 5000, 0.004));
  }),
  // A bubble popping: a quick upward blip.
  pop: mono(0.12, (t) => t.add(0, 0.12, sweep(420, 1100, 0.05, 0.03))),
  // A sparkle rising over three bell notes.
  hint: mono(0.7, (t) => {
    ["E6", "G#6", "B6", "E7"].forEach((n, i) => t.add(i * 0.07, 0.5, bell(note(n), 0.12, 0.7)));
  }),
  // A wet splash: a falling filtered noise over a soft bloop.
  paint: mono(0.35, (t) => {
    t.add(0, 0.35, filteredNoise(2, (s) => 6000 * Math.exp(-s * 9) + 300, 0.09));
    t.add(0, 0.25, (s, i) => 0.8 * sweep(700, 260, 0.18, 0.07)(s, i));
  }),
  // Two notes upwards: "that's right".
  correct: mono(0.7, (t) => {
    t.add(0, 0.6, bell(note("E5"), 0.18, 0.6));
    t.add(0.11, 0.6, bell(note("B5"), 0.22, 0.6));
  }),
  // A little fanfare: an arpeggio and a held chord.
  win: mono(1.5, (t) => {
    ["C5", "E5", "G5"].forEach((n, i) => t.add(i * 0.1, 0.4, (s) => 2.2 * bell(note(n), 0.1, 0.6)(s)));
    ["C5", "E5", "G5", "C6"].forEach((n) => t.add(0.32, 1.15, bell(note(n), 0.35, 0.5)));
  }),
  // Two soft notes downwards with a wobble: "not quite".
  wrong: mono(0.6, (t) => {
    const wobble = (f) => (s) => Math.sin(2 * Math.PI * f * s + 0.6 * Math.sin(2 * Math.PI * 7 * s)) * envelope(s, 0.01, 0.12);
    t.add(0, 0.25, wobble(note("A3")));
    t.add(0.16, 0.44, wobble(note("F3")));
  }),
  // Something let go: a short whoosh into a soft landing.
  drop: mono(0.3, (t) => {
    t.add(0, 0.18, filteredNoise(3, (s) => 800 + 4000 * s, 0.05));
    t.add(0.06, 0.24, sweep(190, 70, 0.12, 0.06));
  }),
  // Two becoming one: a rising bloop and a bright ding.
  merge: mono(0.55, (t) => {
    t.add(0, 0.16, sweep(300, 900, 0.12, 0.06));
    t.add(0.1, 0.45, bell(note("A6"), 0.12, 0.6));
  }),
  // A light wooden knock.
  collide: mono(0.09, (t) => {
    t.add(0, 0.09, bell(230, 0.02, 0.8));
    t.add(0, 0.03, filteredNoise(4, () => 2500, 0.006));
  }),
};

// The music: four chords of two bars each at 92 beats a minute (about 21 s), a soft pad, a
// mallet arpeggio and a round bass, written so that the end flows into the start.
function music() {
  const beat = 60 / 92;
  const bar = 4 * beat;
  const chords = [
    ["C3", ["C4", "E4", "G4"], ["C5", "G4", "E5", "G4"]],
    ["A2", ["A3", "C4", "E4"], ["A4", "E4", "C5", "E4"]],
    ["F2", ["F3", "A3", "C4"], ["F4", "C5", "A4", "C5"]],
    ["G2", ["G3", "B3", "D4"], ["G4", "D5", "B4", "D5"]],
  ];
  const track = new Track(chords.length * 2 * bar, 2);
  chords.forEach(([bass, padNotes, arpeggio], c) => {
    const start = c * 2 * bar;
    padNotes.forEach((n, i) => track.add(start, 2 * bar, (s) => 0.16 * pad(note(n), 2 * bar)(s), { pan: (i - 1) * 0.5, wrap: true }));
    for (let b = 0; b < 8; b++) {
      track.add(start + b * beat, 1.5, (s) => 0.5 * bell(note(bass), 0.35, 0.1)(s) * (b % 4 === 0 ? 1 : 0.55), { wrap: true });
      for (let half = 0; half < 2; half++) {
        const n = arpeggio[(b * 2 + half) % arpeggio.length];
        track.add(start + (b + half / 2) * beat, 1.2, (s) => 0.22 * bell(note(n), 0.25, 0.45)(s), { pan: half ? 0.35 : -0.35, wrap: true });
      }
    }
  });
  track.normalise(0.6);
  return track;
}

for (const [name, track] of Object.entries(effects)) {
  writeIfChanged(path.join(out, `${name}.ogg`), await track.encodeOgg(4));
}
writeIfChanged(path.join(out, "bgm.ogg"), await music().encodeOgg(2));
console.log(`sounds: ${Object.keys(effects).length} effects and the music loop -> ${out}`);
