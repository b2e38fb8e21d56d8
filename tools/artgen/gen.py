"""Writes content/Art from the art modules: python3 tools/artgen/gen.py (from the repository root)."""

import json
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(__file__))

import background  # noqa: E402
import effects  # noqa: E402
import figures  # noqa: E402
import icons  # noqa: E402
import notes  # noqa: E402
import story  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402
import worldmap  # noqa: E402


def files():
    yield "background.json", background.sprites()
    yield "ui.json", ui.sprites()
    yield "icons.json", icons.sprites()
    yield "effects.json", effects.sprites()
    yield "notes.json", notes.sprites()
    yield "worldmap.json", worldmap.sprites()
    yield "title.json", title.sprites()
    yield "figures/Player.json", figures.player()
    for name, build in figures.ENEMIES.items():
        yield "figures/%s.json" % name, build()
    yield "cutscene.json", story.sprites()
    for name in story.CAST:
        yield "portraits/%s.json" % name, story.portraits(name)


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Art")
    for path, sprites in files():
        out = os.path.join(root, path)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        names = [s.name for s in sprites]
        assert len(names) == len(set(names)), path
        with open(out, "w") as f:
            json.dump({"sprites": {s.name: s.json() for s in sprites}}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
