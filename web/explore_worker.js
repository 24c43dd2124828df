// Explore's worker: runs the program for the steps the page asks about, off
// the page's thread, so that typing, the terminal and the ring never wait.
// The page hands over the program it has compiled, with each request:
// { compiled, start, steps }; the worker answers as exploreSteps posts. The
// page asks one thing at a time, and ends the worker to ask another sooner.

import createFruitsalad from "fruitsalad-program";
import { exploreSteps } from "./explore_runner.js";
import { runFruitsalad } from "./fruitsalad_host.js";

onmessage = ({ data: { compiled, start, steps } }) => {
  const run = (io) => runFruitsalad(createFruitsalad, { ...io, compiled, printErr: () => {} });
  exploreSteps({ run, start, steps, post: (message) => postMessage(message) });
};
