// Explore's worker: runs the program for the steps the page asks about, off
// the page's thread, so that typing, the terminal and the ring never wait.
// The page hands over the program it has compiled, with its question:
// { compiled, start, steps }; the worker answers as exploreSteps posts. The
// page starts a worker for each question and ends it, with everything its
// runs made, once the question is answered or replaced.

import createFruitsalad from "fruitsalad-program";
import { exploreSteps } from "./explore_runner.js";
import { runFruitsalad } from "./fruitsalad_host.js";

onmessage = ({ data: { compiled, start, steps } }) => {
  const run = (io) => runFruitsalad(createFruitsalad, { ...io, compiled, printErr: () => {} });
  exploreSteps({ run, start, steps, post: (message) => postMessage(message) });
};
