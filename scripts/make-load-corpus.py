#!/usr/bin/env python3
"""Writes a corpus of malformed scene files for trying the editor's loading.

    scripts/make-load-corpus.py OUT_DIRECTORY SCENE...

Each scene (for instance the shared samples cow.osg, glider.osg, robot.osg
and spaceship.osgt: textures, several geometries, an animated skeleton and
a particle system) is taken as it is and as osgconv saves it in the
library's own formats (.osgb, .osgt, .osgx, .ive); the first scene also in
the formats of other programs (.obj, .stl, .ply, .3ds and .osg.gz). Each of
these is then truncated, has bits flipped, has a block zeroed and, in the
text formats, has its numbers made huge. Beside them: a scene whose nodes
are shared so heavily that it holds a million paths, groups that contain
themselves, deep nesting, and names that lead to endless inputs. The
textures of the scenes' folders are linked in, so that the intact parts
find them. The same scenes give the same corpus.
"""
import gzip
import os
import random
import re
import subprocess
import sys
import tempfile

OWN_FORMATS = ["osgb", "osgt", "osgx", "ive"]
FOREIGN_FORMATS = ["obj", "stl", "ply", "3ds"]
TEXT_FORMATS = {"osg", "osgt", "osgx", "obj", "ply"}
SHARED_LEVELS = 20


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def osgconv(source, extension):
    """The source as osgconv saves it in the format, unoptimised, or None.
    It works in a folder of its own: some writers put images beside the
    file they write."""
    with tempfile.TemporaryDirectory() as scratch:
        target = os.path.join(scratch, "converted." + extension)
        subprocess.run(["osgconv", os.path.abspath(source), target], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300, env=dict(os.environ, OSG_OPTIMIZER="OFF"))
        if not os.path.exists(target) or os.path.getsize(target) == 0:
            return None
        with open(target, "rb") as made:
            return made.read()


def extension_of(path):
    name = os.path.basename(path)
    return name[name.index(".") + 1:] if "." in name else ""


def convert(scene, formats):
    """{extension: bytes} of the scene as it is and in each format osgconv could write."""
    made = {}
    with open(scene, "rb") as original:
        made[extension_of(scene)] = original.read()
    for extension in formats:
        if extension in made:
            continue
        data = osgconv(scene, extension)
        if data is not None:
            made[extension] = data
    return made


def foreign(scene):
    """The scene in other programs' formats, and compressed."""
    versions = convert(scene, FOREIGN_FORMATS + ["osg"])
    made = {extension: data for extension, data in versions.items() if extension in FOREIGN_FORMATS}
    if "osg" in versions:
        made["osg.gz"] = gzip.compress(versions["osg"])
    made.setdefault("ply", ply_mesh())  # the library reads the format but does not write it
    return made


def ply_mesh():
    """A small mesh in the ASCII PLY format: a strip of triangles."""
    vertices = ["%d %d %d" % (i // 2, i % 2, (i * 7) % 5) for i in range(200)]
    faces = ["3 %d %d %d" % (i, i + 1, i + 2) for i in range(198)]
    header = ["ply", "format ascii 1.0", "element vertex %d" % len(vertices), "property float x",
              "property float y", "property float z", "element face %d" % len(faces),
              "property list uchar int vertex_indices", "end_header"]
    return ("\n".join(header + vertices + faces) + "\n").encode("ascii")


def mutations(data, extension, rng):
    """(name, bytes) of each damaged copy."""
    size = len(data)
    for keep in (1, 16, size // 10, size // 2, size * 9 // 10, size - 1):
        yield "truncated-%d" % keep, data[:keep]
    for round_ in range(6):
        damaged = bytearray(data)
        for _ in range(1 + round_ * 4):
            at = rng.randrange(size)
            damaged[at] ^= 1 << rng.randrange(8)
        yield "flipped-%d" % round_, bytes(damaged)
    for round_ in range(3):
        damaged = bytearray(data)
        start = rng.randrange(size)
        length = min(4096, size - start)
        damaged[start:start + length] = bytes(length)
        yield "zeroed-%d" % round_, bytes(damaged)
    if extension in TEXT_FORMATS:
        text = data.decode("latin-1")
        numbers = list(re.finditer(r"\b\d+\b", text))
        for round_ in range(3):
            if not numbers:
                break
            hit = rng.choice(numbers)
            huge = text[:hit.start()] + "4294967295" + text[hit.end():]
            yield "huge-%d" % round_, huge.encode("latin-1")


def write_damaged(directory, stem, versions):
    """Every mutation of every version; each version's damage depends only
    on its own name, so adding scenes leaves the other files as they were."""
    for extension, data in sorted(versions.items()):
        rng = random.Random("%s.%s" % (stem, extension))
        for name, damaged in mutations(data, extension, rng):
            write(os.path.join(directory, "%s.%s.%s" % (stem, name, extension)), damaged)


def shared_nodes(levels):
    """In the .osg text format: each group holds the next one twice, so
    that the triangle at the bottom is reached along 2**levels paths."""
    lines = [b"Geode {", b"  UniqueID Bottom", b"  num_drawables 1", b"  Geometry {", b"    Primitives 1 {",
             b"      DrawArrays TRIANGLES 0 3", b"    }", b"    VertexArray Vec3Array 3 {", b"      0 0 0",
             b"      1 0 0", b"      0 0 1", b"    }", b"  }", b"}"]
    below = b"Bottom"
    for level in reversed(range(levels)):
        name = b"Group_%d" % level
        lines = ([b"Group {", b"  UniqueID " + name, b'  name "level %d"' % level, b"  num_children 2"] +
                 [b"  " + line for line in lines] + [b"  Use " + below, b"}"])
        below = name
    return b"\n".join(lines) + b"\n"


def self_containing():
    """Groups that contain themselves, in the .osg text format."""
    yield "cycle-self.osg", b"""Group {
  UniqueID Group_0
  name "loop"
  num_children 1
  Use Group_0
}
"""
    yield "cycle-two.osg", b"""Group {
  UniqueID Group_0
  num_children 1
  Group {
    UniqueID Group_1
    num_children 1
    Use Group_0
  }
}
"""


def deep(levels):
    return (b"Group {\n num_children 1\n" * levels) + b"Geode { }\n" + (b"}\n" * levels)


def link_textures(scenes, directory):
    for scene in scenes:
        images = os.path.join(os.path.dirname(os.path.abspath(scene)), "Images")
        target = os.path.join(directory, "Images")
        if os.path.isdir(images) and not os.path.lexists(target):
            os.symlink(images, target)


def write_shared(directory):
    stem = "shared-%d" % SHARED_LEVELS
    source = os.path.join(directory, stem + ".osg")
    write(source, shared_nodes(SHARED_LEVELS))
    versions = convert(source, ["osgt", "osgb", "ive"])
    for extension, data in versions.items():
        write(os.path.join(directory, "%s.%s" % (stem, extension)), data)
    write_damaged(directory, stem, {"osgb": versions["osgb"]} if "osgb" in versions else {})


def write_specials(directory):
    for name, data in self_containing():
        write(os.path.join(directory, name), data)
    for levels in (2000, 100000):
        write(os.path.join(directory, "deep-%d.osg" % levels), deep(levels))
    for name, target in (("endless-zero.osg", "/dev/zero"), ("endless-random.osgb", "/dev/urandom")):
        path = os.path.join(directory, name)
        if not os.path.lexists(path):
            os.symlink(target, path)
    pipe = os.path.join(directory, "pipe-without-writer.osg")
    if not os.path.exists(pipe):
        os.mkfifo(pipe)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    directory, scenes = sys.argv[1], sys.argv[2:]
    os.makedirs(directory, exist_ok=True)
    link_textures(scenes, directory)
    for index, scene in enumerate(scenes):
        stem = os.path.basename(scene).split(".")[0]
        write_damaged(directory, stem, convert(scene, OWN_FORMATS))
        if index == 0:
            write_damaged(directory, stem, foreign(scene))
    write_shared(directory)
    write_specials(directory)


if __name__ == "__main__":
    main()
