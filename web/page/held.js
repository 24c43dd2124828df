// Scripts the page holds as text, in script elements the browser does not
// run (<script type="text/plain">), to be run later: code the first screen
// never waits for. Each is run, once, as an inline script of the page, which
// its content security policy allows as it allows the page's own script
// ('unsafe-inline'): nothing is fetched, and nothing is evaluated from a
// string.

// Runs the script held as text in the element of this id, and removes the
// element: an inline script runs as it is added. Returns whether it ran:
// false when it has run already, or the element is not read yet, the page
// not parsed that far.
export function runHeld(id) {
  const code = document.getElementById(id);
  if (code === null) {
    return false;
  }
  const script = document.createElement("script");
  script.text = code.text;
  document.head.append(script);
  script.remove();
  code.remove();
  return true;
}
