// Small pictures of SVG files, drawn by librsvg's rsvg-convert (the renderer the game uses) and
// decoded from its PNG output, for comparing how things look.
import { execFileSync } from "node:child_process";
import zlib from "node:zlib";

// Straight RGBA bytes of an 8-bit RGB or RGBA, non-interlaced PNG (what rsvg-convert writes).
export function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error("png: expected 8-bit RGB(A), not interlaced");
  const chunks = [];
  for (let at = 8; at < png.length; ) {
    const size = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + size));
    at += size + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const lines = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? lines[y * stride + x - channels] : 0;
      const up = y > 0 ? lines[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? lines[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predictor = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      lines[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  const pixels = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) lines.copy(pixels, i * 4, i * channels, (i + 1) * channels);
  return { width, height, pixels };
}

export function rasterise(svgFile, width, height) {
  return decodePng(execFileSync("rsvg-convert", ["-w", String(width), "-h", String(height), svgFile]));
}

// The share of pixels whose colour differs by more than `tolerance` in some channel.
export function differingShare(a, b, tolerance = 40) {
  let differing = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    for (let c = 0; c < 4; c++) {
      if (Math.abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
        differing++;
        break;
      }
    }
  }
  return differing / (a.pixels.length / 4);
}
