// xterm.js and its fit add-on, bundled apart from the page's script and run
// once the first screen is painted (see terminal_view.js): the largest part
// of the page, which the first prompt never waits for. Running this bundle
// adds xterm.js's style sheet to the page, ahead of the page's own, as the
// terminal opens in the box only after it.

import style from "fruitsalad-terminal-style";

export { FitAddon } from "@xterm/addon-fit";
export { Terminal } from "@xterm/xterm";

const sheet = document.createElement("style");
sheet.textContent = style;
document.head.prepend(sheet);
