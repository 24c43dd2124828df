// The memory view's own script, bundled apart from the page's and run the
// first time the program's circle is shown (see links_later.js): the view,
// and the text of the circle's code as the program was built from it.

import source from "fruitsalad-circle-source";
import { frameOf, whyOf } from "../links/circle.js";
import { makeLinksView } from "../links/links_view.js";

// Sets up the memory view in section. show(trace, index, link) draws the
// circle after the operation of the trace at index, or part of the way
// through its walk, after `link` links (null: whole).
export function startLinks(section) {
  const view = makeLinksView(section);
  return {
    show: (trace, index, link) => view.show(frameOf(trace, index, link), { source, why: whyOf(trace, index, link) }),
  };
}
