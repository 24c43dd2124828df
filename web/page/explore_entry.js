// Explore's own script, bundled apart from the page's and loaded later (see
// explore_later.js): the view and its worker's text, which the page's first
// screen never waits for.

import workerSource from "fruitsalad-explore-worker";
import { makeExplore } from "../explore/explore.js";

let workerAddress = null;

// Sets up Explore in `view` as makeExplore does, its worker started from the
// script this bundle holds, as a blob.
export function startExplore(view, { compiled, open, names, start }) {
  const startWorker = () =>
    new Worker(workerAddress ??= URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" })));
  return makeExplore(view, { startWorker, compiled, open, names, start });
}
