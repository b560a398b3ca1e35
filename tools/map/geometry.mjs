// Plane geometry of the map: the projection, the antimeridian split, integer rings, triangles.
import earcut from "earcut";
import polylabel from "polylabel";

// Map units are hundredths of a degree of longitude, stored as integers.
export const unitsPerDegree = 100;

// Miller cylindrical: Mercator's familiar shapes without its polar blow-up; x is the longitude.
export function project([lon, lat]) {
  const phi = (Math.max(-85, Math.min(85, lat)) * Math.PI) / 180;
  const y = ((1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * phi))) * 180) / Math.PI;
  return [Math.round(lon * unitsPerDegree), Math.round(y * unitsPerDegree)];
}

// Natural Earth stores rings that cross the antimeridian with a jump of 360°; make them continuous.
function unwrap(ring) {
  const out = [];
  let shift = 0;
  for (const [x, y] of ring) {
    if (out.length > 0) {
      const jump = x + shift - out[out.length - 1][0];
      if (jump > 180) shift -= 360;
      else if (jump < -180) shift += 360;
    }
    out.push([x + shift, y]);
  }
  return out;
}

// Sutherland–Hodgman against the vertical line x = at, keeping the side `keep` (-1 left, +1 right).
function clip(ring, at, keep) {
  const inside = ([x]) => (x - at) * keep >= 0;
  const out = [];
  for (let i = 0; i < ring.length; i++) {
    const p = ring[i];
    const q = ring[(i + 1) % ring.length];
    if (inside(p)) out.push(p);
    if (inside(p) !== inside(q)) {
      const t = (at - p[0]) / (q[0] - p[0]);
      out.push([at, p[1] + t * (q[1] - p[1])]);
    }
  }
  return out;
}

// One polygon (outer ring, then holes; rings open, in degrees) as one or two polygons that each
// lie within [-180, 180].
export function splitAtAntimeridian(polygon) {
  const rings = polygon.map(unwrap);
  const xs = rings[0].map(([x]) => x);
  const edge = Math.max(...xs) > 180 ? 180 : Math.min(...xs) < -180 ? -180 : null;
  if (edge === null) return [rings];
  const inward = -Math.sign(edge);
  const near = rings.map((r) => clip(r, edge, inward));
  const far = rings.map((r) => clip(r, edge, -inward).map(([x, y]) => [x - 2 * edge, y]));
  return [near, far].map((part) => part.filter((r) => r.length >= 3)).filter((part) => part.length > 0 && part[0].length >= 3);
}

export function ringArea(ring) {
  let sum = 0;
  for (let i = 0; i < ring.length; i++) {
    const [x0, y0] = ring[i];
    const [x1, y1] = ring[(i + 1) % ring.length];
    sum += x0 * y1 - x1 * y0;
  }
  return sum / 2;
}

// Projected integer ring without the closing point and without repeats; null if it collapsed.
export function integerRing(ring) {
  const out = [];
  for (const point of ring.map(project)) {
    const last = out[out.length - 1];
    if (!last || last[0] !== point[0] || last[1] !== point[1]) out.push(point);
  }
  while (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) out.pop();
  return out.length >= 3 && ringArea(out) !== 0 ? out : null;
}

// GeoJSON (Multi)Polygon in degrees -> projected integer polygons, split at the antimeridian.
export function projectedPolygons(geometry) {
  const polygons = geometry.type === "Polygon" ? [geometry.coordinates] : geometry.coordinates;
  const result = [];
  for (const polygon of polygons) {
    for (const part of splitAtAntimeridian(polygon.map((r) => r.slice(0, -1)))) {
      const [outer, ...holes] = part.map(integerRing);
      if (outer) result.push([outer, ...holes.filter(Boolean)]);
    }
  }
  return result;
}

// The drawable form: all rings' points in one flat list, each ring's point count, and triangles
// as index triples into the points.
export function mesh(polygons) {
  const points = [];
  const rings = [];
  const triangles = [];
  for (const polygon of polygons) {
    const base = points.length / 2;
    const flat = [];
    const holes = [];
    for (const [i, ring] of polygon.entries()) {
      if (i > 0) holes.push(flat.length / 2);
      for (const [x, y] of ring) flat.push(x, y);
      rings.push(ring.length);
    }
    for (const index of earcut(flat, holes, 2)) triangles.push(base + index);
    points.push(...flat);
  }
  return { Points: points, Rings: rings, Triangles: triangles };
}

export function bounds(polygons) {
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  for (const [outer] of polygons) {
    for (const [x, y] of outer) {
      box[0] = Math.min(box[0], x);
      box[1] = Math.min(box[1], y);
      box[2] = Math.max(box[2], x);
      box[3] = Math.max(box[3], y);
    }
  }
  return box;
}

// The point deepest inside the largest polygon: where the camera looks and the name sits. It is
// always inside the shape, so a detection point placed on it finds the country.
export function anchor(polygons) {
  const largest = polygons.reduce((a, b) => (Math.abs(ringArea(b[0])) > Math.abs(ringArea(a[0])) ? b : a));
  const [x, y] = polylabel(largest, 1);
  return [Math.round(x), Math.round(y)];
}
