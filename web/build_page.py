#!/usr/bin/env python3
"""Makes the page one self-contained file: each /*@NAME@*/ in the template is
replaced by the file given for NAME, so that the page fetches nothing.

    build_page.py TEMPLATE OUTPUT NAME=FILE...
"""

import re
import sys


def main():
    template, output, *pairs = sys.argv[1:]
    files = dict(pair.split("=", 1) for pair in pairs)
    with open(template, encoding="utf-8") as handle:
        page = handle.read()

    def inline(match):
        name = match.group(1)
        with open(files[name], encoding="utf-8") as handle:
            text = handle.read()
        # Nothing inlined may close the element it stands in.
        return re.sub(r"</(script|style)", r"<\\/\1", text, flags=re.IGNORECASE)

    page = re.sub(r"/\*@([\w.]+)@\*/", inline, page)
    missing = set(files) - set(re.findall(r"/\*@([\w.]+)@\*/", open(template, encoding="utf-8").read()))
    if missing:
        sys.exit(f"build_page: not in the template: {', '.join(sorted(missing))}")
    with open(output, "w", encoding="utf-8") as handle:
        handle.write(page)


if __name__ == "__main__":
    main()
