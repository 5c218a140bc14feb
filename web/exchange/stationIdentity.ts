// The identity of a cell-tower station: what the user sees of it, not its id.

interface StationLike {
  name: string;
  center: { x: number; y: number };
  radius: number;
  color: string;
}

/** Two stations are the same station when these texts are equal; the id plays no part. */
export function stationIdentity(station: StationLike): string {
  return JSON.stringify([station.name, station.center.x, station.center.y, station.radius, station.color]);
}
