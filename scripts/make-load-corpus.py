#!/usr/bin/env python3
"""Writes a corpus of malformed scene files for trying the editor's loading.

    scripts/make-load-corpus.py SEED_SCENE OUT_DIRECTORY

The seed (for instance the shared cow.osg) is converted with osgconv into
every format the library reads here (.osg, .osgt, .osgb, .ive, .obj, .stl,
.ply, .3ds, and .osg.gz); each is then truncated, has bytes flipped, has a
block zeroed and, in the text formats, has its numbers made huge. Beside
them: groups that contain themselves, deep nesting, and names that lead to
endless inputs. The same seed number gives the same corpus.
"""
import gzip
import os
import random
import re
import subprocess
import sys

FORMATS = ["osg", "osgt", "osgb", "ive", "obj", "stl", "ply", "3ds"]
TEXT_FORMATS = {"osg", "osgt", "obj", "ply"}


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def convert(seed, directory):
    """The seed in each format; the ones osgconv could write."""
    made = {}
    for extension in FORMATS:
        target = os.path.join(directory, "seed." + extension)
        subprocess.run(["osgconv", seed, target], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        if os.path.exists(target) and os.path.getsize(target) > 0:
            made[extension] = open(target, "rb").read()
            os.remove(target)
    if "osg" in made:
        made["osg.gz"] = gzip.compress(made["osg"])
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


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    seed, directory = sys.argv[1], sys.argv[2]
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(12)
    for extension, data in sorted(convert(seed, directory).items()):
        for name, damaged in mutations(data, extension, rng):
            write(os.path.join(directory, "%s.%s" % (name, extension)), damaged)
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


if __name__ == "__main__":
    main()
