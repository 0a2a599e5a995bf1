"""Every character the pages may show has a font on this system: each distinct non-ASCII character
of the built front end's scripts and page, the "✨" of the AI footnote among them, is covered by a
font that fontconfig offers the window."""

import re
import subprocess
import unicodedata
import unittest

from harness.environment import REPO

DIST = REPO / "frontend" / "dist"
# Format characters (joiners, direction marks, invisible operators) shape the text around them
# and are never drawn themselves, so no font needs to hold them.
NOT_DRAWN = {"Cc", "Cf"}
# The Markdown renderer of AI answers carries HTML's table of named character references, AElig to
# zwnj, to read "&hellip;" and the like in a reply. What they stand for is no text of the pages
# (most of it mathematical signs that no desktop font of the distribution holds), so the table is
# left out.
NAMED_REFERENCES = re.compile(r'AElig:"Æ".*?zwnj:"[^"]*"', re.S)


def page_characters():
    """The distinct non-ASCII characters of the built front end's texts."""
    files = [*DIST.rglob("*.js"), *DIST.rglob("*.html")]
    assert files, f"no built front end in {DIST}"
    texts = (NAMED_REFERENCES.sub("", f.read_text(encoding="utf-8")) for f in files)
    return {c for text in texts for c in text if ord(c) > 127}


def covered_code_points():
    """Every code point some installed font holds: the union of the fonts' character sets, as
    fontconfig writes them (hexadecimal points and ranges), in one query instead of one per
    character."""
    listing = subprocess.run(["fc-list", "--format", "%{charset}\n"], capture_output=True, text=True,
                             check=True, timeout=60).stdout
    points = set()
    for part in listing.split():
        first, _, last = part.partition("-")
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


class Glyphs(unittest.TestCase):
    def test_every_character_of_the_pages_has_a_font(self):
        characters = page_characters()
        self.assertIn("✨", characters)
        covered = covered_code_points()
        missing = sorted(c for c in characters if unicodedata.category(c) not in NOT_DRAWN and ord(c) not in covered)
        self.assertEqual([f"U+{ord(c):04X} {unicodedata.name(c, '')}" for c in missing], [])
