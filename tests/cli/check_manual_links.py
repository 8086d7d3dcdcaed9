#!/usr/bin/env python3
"""Every link and picture of the user manual resolves: check_manual_links.py MANUAL_FOLDER.

Local targets must exist and anchors must name an element id of their page;
links to other sites are not followed (the manual works offline)."""
import html.parser
import pathlib
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        for name in ("href", "src"):
            if name in attrs:
                self.links.append(attrs[name])


def parse(path):
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def main():
    folder = pathlib.Path(sys.argv[1])
    problems = []
    pages = sorted(folder.glob("*.html"))
    if not pages:
        problems.append(f"no pages in {folder}")
    for path in pages:
        page = parse(path)
        for link in page.links:
            target = urllib.parse.urlparse(link)
            if target.scheme in ("http", "https", "mailto"):
                continue
            file = (path.parent / urllib.parse.unquote(target.path)) if target.path else path
            if not file.is_file():
                problems.append(f"{path.name}: {link} does not exist")
            elif target.fragment and file.suffix == ".html" and target.fragment not in parse(file).ids:
                problems.append(f"{path.name}: {link} names no element")
    for problem in problems:
        print(problem)
    print("manual links resolve" if not problems else f"{len(problems)} broken links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
