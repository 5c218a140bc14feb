// The registry places the map benchmarks show: 5,000 of them scattered over
// the same stretch of the world from a fixed seed, the first `areas` of them
// areas of 80 × 60, the rest pins.
export function benchPlaces(areas) {
  const out = {};
  let seed = 11;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  for (let i = 0; i < 5000; i++) {
    const point = { x: -3000 + random() * 6000, y: -1000 + random() * 6000 };
    const area = i < areas
      ? [{ x: point.x - 40, y: point.y - 30 }, { x: point.x + 40, y: point.y - 30 }, { x: point.x + 40, y: point.y + 30 }, { x: point.x - 40, y: point.y + 30 }]
      : undefined;
    out[`p${i}`] = { id: `p${i}`, name: `Miejsce ${i}`, category: ['dom', 'biznes', 'teren', 'spot', 'inne'][i % 5], description: '', notes: '',
      photoImageId: null, location: { basemap: 'main', point, ...(area ? { area } : {}) }, createdAt: 0, updatedAt: 0 };
  }
  return out;
}
