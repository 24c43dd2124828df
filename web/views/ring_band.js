// Which seat a finger's point on the ring goes to. Round a phone's ring the
// seats stand closer than a finger is wide, so the whole band round the
// ring is the target: a point in it goes to the seat nearest it in angle
// from the ring's centre, among the seats drawn.

// The difference between two directions, in radians: from 0 to pi.
function apart(a, b) {
  const turn = 2 * Math.PI;
  const difference = (((a - b) % turn) + turn) % turn;
  return Math.min(difference, turn - difference);
}

// The name of the seat nearest the point { x, y } (in the drawing's units,
// the ring's centre at the origin) in direction, or null when the point is
// outside the band: nearer the centre than band.inner or farther than
// band.outer. seats are { name, angle } (angle in radians, as seatPlace
// gives it); none gives null.
export function nearestSeat(seats, { x, y }, band) {
  const distance = Math.hypot(x, y);
  if (distance < band.inner || distance > band.outer) {
    return null;
  }
  const angle = Math.atan2(y, x);
  let nearest = null;
  let nearestBy = Infinity;
  for (const seat of seats) {
    const by = apart(seat.angle, angle);
    // Stryker disable next-line EqualityOperator: a point exactly as near two seats may go to either
    if (by < nearestBy) {
      nearest = seat.name;
      nearestBy = by;
    }
  }
  return nearest;
}
