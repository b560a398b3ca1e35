// A tiny additive synthesiser: instruments write into a mono or stereo Float32 buffer, which is
// then encoded as Ogg Vorbis (SDL_mixer plays it) by the LAME/Vorbis reference code compiled to
// WebAssembly, so no system tool is needed.
import { createOggEncoder } from "wasm-media-encoders";

export const sampleRate = 44100;

// Seeded, so a rebuild writes the same bytes.
export function noiseSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) / 4294967296) * 2 - 1;
  };
}

export const note = (name) => {
  const [, letter, sharp, octave] = /^([A-G])(#?)(\d)$/.exec(name);
  const semitone = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 }[letter] + (sharp ? 1 : 0);
  return 440 * 2 ** ((semitone - 9) / 12 + (Number(octave) - 4));
};

export class Track {
  constructor(seconds, channels = 1) {
    this.length = Math.ceil(seconds * sampleRate);
    this.channels = Array.from({ length: channels }, () => new Float32Array(this.length));
  }

  // Adds `voice(t, i)` from `start` for `duration` seconds, panned -1 (left) .. 1 (right).
  // With `wrap`, what runs past the end comes back in at the start: a seamless loop.
  add(start, duration, voice, { pan = 0, wrap = false } = {}) {
    const first = Math.round(start * sampleRate);
    const count = Math.round(duration * sampleRate);
    const gains = this.channels.length === 1 ? [1] : [Math.min(1, 1 - pan), Math.min(1, 1 + pan)];
    for (let i = 0; i < count; i++) {
      let at = first + i;
      if (at >= this.length) {
        if (!wrap) break;
        at -= this.length;
      }
      const value = voice(i / sampleRate, i);
      this.channels.forEach((channel, c) => (channel[at] += value * gains[c]));
    }
  }

  // Ends a one-shot sound at silence, so the cut makes no click.
  fadeOut(seconds) {
    const count = Math.min(this.length, Math.round(seconds * sampleRate));
    for (const channel of this.channels) {
      for (let i = 0; i < count; i++) channel[this.length - 1 - i] *= i / count;
    }
  }

  normalise(peak) {
    const highest = Math.max(...this.channels.map((ch) => ch.reduce((m, v) => Math.max(m, Math.abs(v)), 0)));
    for (const channel of this.channels) channel.forEach((v, i) => (channel[i] = (v / highest) * peak));
  }

  async encodeOgg(quality) {
    const encoder = await createOggEncoder();
    encoder.configure({ sampleRate, channels: this.channels.length, vbrQuality: quality });
    const parts = [];
    const step = 4096;
    for (let i = 0; i < this.length; i += step) {
      parts.push(Buffer.from(encoder.encode(this.channels.map((ch) => ch.subarray(i, i + step)))));
    }
    parts.push(Buffer.from(encoder.finalize()));
    return withFixedSerial(Buffer.concat(parts));
  }
}

// The encoder picks a random stream serial number; a fixed one keeps rebuilds byte-identical.
// Each Ogg page carries the serial at byte 14 and a CRC-32 (polynomial 0x04c11db7) at byte 22.
function withFixedSerial(ogg, serial = 0x56455849) {
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n << 24;
    for (let k = 0; k < 8; k++) c = c & 0x80000000 ? (c << 1) ^ 0x04c11db7 : c << 1;
    return c >>> 0;
  });
  for (let at = 0; at < ogg.length; ) {
    if (ogg.toString("latin1", at, at + 4) !== "OggS") throw new Error("ogg: lost the page structure");
    const segments = ogg[at + 26];
    let size = 27 + segments;
    for (let i = 0; i < segments; i++) size += ogg[at + 27 + i];
    ogg.writeUInt32LE(serial, at + 14);
    ogg.writeUInt32LE(0, at + 22);
    let crc = 0;
    for (let i = at; i < at + size; i++) crc = ((crc << 8) ^ table[((crc >>> 24) ^ ogg[i]) & 255]) >>> 0;
    ogg.writeUInt32LE(crc, at + 22);
    at += size;
  }
  return ogg;
}

// Envelope: linear attack, then exponential decay with the given time constant.
export const envelope = (t, attack, decay) => (t < attack ? t / attack : Math.exp(-(t - attack) / decay));

// A bell or mallet: a sine with a few inharmonic partials that die faster than the fundamental.
export function bell(frequency, decay, brightness = 0.5) {
  const partials = [
    [1, 1, 1],
    [2.76, brightness * 0.5, 0.45],
    [5.4, brightness * 0.25, 0.25],
  ];
  return (t) =>
    partials.reduce((sum, [ratio, gain, life]) => sum + gain * Math.sin(2 * Math.PI * frequency * ratio * t) * envelope(t, 0.004, decay * life), 0);
}

// A sine whose frequency glides exponentially from `from` to `to` over `glide` seconds.
export function sweep(from, to, glide, decay) {
  let phase = 0;
  return (t) => {
    const k = Math.min(1, t / glide);
    phase += (2 * Math.PI * from * (to / from) ** k) / sampleRate;
    return Math.sin(phase) * envelope(t, 0.003, decay);
  };
}

// Noise through a one-pole low-pass filter; `cutoff` in Hz may change over time.
export function filteredNoise(seed, cutoff, decay) {
  const random = noiseSource(seed);
  let value = 0;
  return (t) => {
    const a = 1 - Math.exp((-2 * Math.PI * cutoff(t)) / sampleRate);
    value += a * (random() - value);
    return value * envelope(t, 0.002, decay);
  };
}

// A soft pad: detuned triangle waves with a slow swell, for the music's chords.
export function pad(frequency, duration) {
  const tri = (x) => 1 - 4 * Math.abs(Math.round(x - 0.25) - (x - 0.25));
  return (t) => {
    const swell = Math.min(1, t / 0.8) * Math.min(1, (duration - t) / 0.8);
    return swell * 0.5 * (tri(frequency * t) + tri(frequency * 1.004 * t) * 0.8 + Math.sin(2 * Math.PI * frequency * 0.5 * t) * 0.6);
  };
}
