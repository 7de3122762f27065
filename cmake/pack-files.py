#!/usr/bin/env python3
"""Packs folders into one file the web page loads after the first frame
(web/kidwords-web.js unpacks it into the program's file system).

    pack-files.py OUT SOURCE_DIR@MOUNT_DIR ...

The file: a 4-byte little-endian length N, N bytes of JSON naming every file
with its size ([["/assets/words/1/images/1.png", 5123], ...]), then the
files' bytes one after another in that order. Files in name order, so the
same folders give the same bytes.
"""
import json
import os
import struct
import sys


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: pack-files.py OUT SOURCE_DIR@MOUNT_DIR ...")
    out, folders = argv[1], argv[2:]
    entries = []
    for folder in folders:
        source, sep, mount = folder.rpartition("@")
        if not sep or not source or not mount.startswith("/"):
            sys.exit(f"pack-files.py: {folder}: want SOURCE_DIR@/MOUNT_DIR")
        if not os.path.isdir(source):
            continue
        for root, dirs, files in os.walk(source):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                inside = os.path.relpath(path, source).replace(os.sep, "/")
                entries.append((mount.rstrip("/") + "/" + inside, path))
    index = json.dumps([[name, os.path.getsize(path)] for name, path in entries], separators=(",", ":")).encode()
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(struct.pack("<I", len(index)))
        f.write(index)
        for _, path in entries:
            with open(path, "rb") as src:
                f.write(src.read())
    os.replace(tmp, out)


if __name__ == "__main__":
    main(sys.argv)
