// The settings a visitor chose, kept for the next visit where the browser
// has storage: the pace and the mode.

export const SPEED_KEY = "fruitsalad.speed";
export const MODE_KEY = "fruitsalad.mode";

// A setting chosen on an earlier visit, if it is one of these choices; null
// if none was, or there is no storage here.
export function remembered(key, choices) {
  try {
    const value = localStorage.getItem(key);
    return choices.includes(value) ? value : null;
  } catch {
    return null;
  }
}

// Keeps a setting for the next visit, where there is storage.
export function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // remembered for this page only
  }
}
