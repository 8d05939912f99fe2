# SPDX-License-Identifier: GPL-3.0-or-later
"""Python's configparser as a peer of the things file engine.

read FILE: prints seconds, keys, value bytes and the digest of every (section, key, value) as
bytes: the sum of the CRC-32s of section, NUL, key, NUL, value, as the C++ peers compute it.
write FILE SECTION KEY VALUE: sets the key, writes the file back, prints seconds.
Bytes pass through as Latin-1, keys keep their case, no interpolation, duplicates allowed.
"""
import configparser
import sys
import time
import zlib


def parser():
    config = configparser.ConfigParser(interpolation=None, strict=False)
    config.optionxform = str
    return config


def load(path):
    config = parser()
    with open(path, encoding="latin-1", newline="") as f:
        config.read_file(f)
    return config


def read(path):
    start = time.perf_counter()
    config = load(path)
    entries = [(s, k, v) for s in config.sections() for k, v in config.items(s, raw=True)]
    seconds = time.perf_counter() - start
    digest = 0
    value_bytes = 0
    for section, key, value in entries:
        data = b"\0".join((section.encode("latin-1"), key.encode("latin-1"), value.encode("latin-1")))
        digest = (digest + zlib.crc32(data)) & 0xFFFFFFFFFFFFFFFF
        value_bytes += len(value)
    print(seconds, len(entries), value_bytes, digest)


def write(path, section, key, value):
    start = time.perf_counter()
    config = load(path)
    config.set(section, key, value)
    with open(path, "w", encoding="latin-1", newline="") as f:
        config.write(f)
    print(time.perf_counter() - start)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        write(*sys.argv[2:6])
