#!/usr/bin/env python3
"""Stages content/ for the web build's preloaded data file: every file as it
is, except the font, cut down to the glyphs the game can draw (printable ASCII
and every other character in the content and the program's texts), which
leaves it a small part of the page's first download.

usage: stage_content.py SOURCE_ROOT STAGE_DIR
"""
import pathlib
import shutil
import subprocess
import sys

FONT = "fonts/DejaVuSans-Bold.ttf"


def glyphs(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    sources = list((root / "content").rglob("*.json"))
    for folder in ("app", "engine", "game", "render"):
        sources += (root / folder).rglob("*.cpp")
        sources += (root / folder).rglob("*.h")
    for path in sources:
        chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def main() -> int:
    root, stage = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if stage.exists():
        shutil.rmtree(stage)
    shutil.copytree(root / "content", stage, ignore=shutil.ignore_patterns("*.ttf"))
    text = stage.parent / "glyphs.txt"
    text.write_text(glyphs(root), encoding="utf-8")
    subprocess.run(
        ["pyftsubset", str(root / "content" / FONT), f"--text-file={text}",
         f"--output-file={stage / FONT}", "--no-hinting", "--layout-features=kern",
         "--desubroutinize", "--drop-tables+=FFTM"],
        check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
