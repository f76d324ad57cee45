#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus into corpus/: valid calibration files and broken ones.

Run from anywhere; the files are committed, so run it again only to change the seeds.
The layout is written out here on its own, apart from the program's code, as a second reading.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent / "corpus"


def name_hash(lower_name):
    h = 0
    encoded = lower_name.encode("utf-16-le")
    for (unit,) in struct.iter_unpack("<H", encoded):
        h = ((h << 13) | (h >> 19)) & 0xFFFFFFFF
        h ^= unit
    return h


def record(name, text, start, last, record_size=None):
    name = name.lower()
    n = name.encode("utf-16-le")
    t = text.encode("utf-16-le")
    body = n + struct.pack("<I", len(t) // 2) + t
    size = 12 + len(body)
    size += (-size) % 4
    distance = (8 - start) if last else size
    head = struct.pack("<HHIi", 8, len(n) // 2, name_hash(name), distance)
    return (head + body).ljust(size, b"\0")


def bag(props):
    records = b""
    for i, (name, text) in enumerate(props):
        records += record(name, text, 8 + len(records), i == len(props) - 1)
    return struct.pack("<II", 0xB293, 8 + len(records)) + records


def file_with(contents, count=None, vtype=0x2011, dims=1, lower=0):
    count = len(contents) if count is None else count
    return struct.pack("<HHIi", vtype, dims, count, lower) + contents


def patch(data, at, fmt, value):
    data = bytearray(data)
    struct.pack_into(fmt, data, at, value)
    return bytes(data)


def main():
    HERE.mkdir(exist_ok=True)
    seeds = {}
    for offset in ("10", "3", "0", "-3", "-10"):
        seeds[f"valid-offset-{offset}.cal"] = file_with(bag([("Name1", offset)]))
    seeds["valid-empty-text.cal"] = file_with(bag([("Name1", "")]))
    seeds["valid-non-ascii.cal"] = file_with(bag([("Name1", "Grüße €𝄞")]))
    seeds["valid-two-properties.cal"] = file_with(bag([("Name1", "-3"), ("Unit", "mm")]))
    seeds["valid-with-tail.cal"] = file_with(bag([("Name1", "7")])) + b"\xAB" * 40
    # The text's length counted in bytes (4) instead of units (2).
    seeds["valid-length-in-bytes.cal"] = patch(file_with(bag([("Name1", "10")])), 12 + 30, "<I", 4)

    zero = file_with(bag([("Name1", "0")]))
    seeds["empty"] = b""
    seeds["header-5-bytes"] = zero[:5]
    seeds["header-11-bytes"] = zero[:11]
    seeds["header-only"] = zero[:12]
    seeds["bag-cut-short"] = zero[:-1]
    seeds["type-array-of-texts"] = patch(zero, 0, "<H", 0x2008)
    seeds["type-two-dimensions"] = patch(zero, 2, "<H", 2)
    seeds["type-lower-bound-1"] = patch(zero, 8, "<i", 1)
    seeds["n-larger-than-file"] = patch(zero, 4, "<I", len(zero) - 11)
    seeds["n-ffffffff"] = patch(zero, 4, "<I", 0xFFFFFFFF)
    seeds["n-zero"] = patch(zero, 4, "<I", 0)
    seeds["bag-wrong-magic"] = patch(zero, 12, "<I", 0xB294)
    seeds["bag-total-lies"] = patch(zero, 12 + 4, "<I", 100)
    seeds["bag-name-length-lies"] = patch(zero, 12 + 10, "<H", 200)
    seeds["bag-distance-lies"] = patch(zero, 12 + 16, "<i", 28)
    seeds["bag-distance-backwards"] = patch(file_with(bag([("Name1", "-3"), ("Unit", "mm")])), 12 + 48, "<i", -36)
    seeds["bag-text-length-lies"] = patch(zero, 12 + 30, "<I", 1000)
    seeds["bag-text-length-ffffffff"] = patch(zero, 12 + 30, "<I", 0xFFFFFFFF)
    seeds["bag-value-not-text"] = patch(zero, 12 + 8, "<H", 3)
    seeds["bag-without-name1"] = file_with(bag([("Name2", "0")]))
    seeds["bag-empty"] = file_with(bag([]))
    # Bare bags, for the part of the target that reads the bag without a file header.
    seeds["bare-bag-offset-0"] = bag([("Name1", "0")])
    seeds["bare-bag-two-properties"] = bag([("Name1", "-3"), ("Unit", "mm")])
    seeds["bare-bag-same-name-twice"] = bag([("Name1", "1"), ("NAME1", "2")])
    seeds["text-file.txt"] = b"10\r\nthe offset for the office printer\r\n"

    # Shapes that once cost time or memory out of all proportion, small here; the fuzzer grows
    # them up to its -max_len. Many short records, each name new, "Name1" last:
    many = [(f"{i:03x}", "") for i in range(400)] + [("Name1", "-5")]
    seeds["slow-many-short-records.cal"] = file_with(bag(many))
    seeds["slow-many-short-records-same-name.cal"] = file_with(bag([("Name1", str(i % 10)) for i in range(400)]))
    # A header announcing far more than a calibration file holds, over a valid bag.
    seeds["slow-header-claims-2gb"] = patch(zero, 4, "<I", 0x7FFFFFF4)
    # Announcing exactly the most a calibration file may hold (1 MiB with the header), and one more.
    seeds["slow-header-claims-the-cap"] = patch(zero, 4, "<I", (1 << 20) - 12)
    seeds["slow-header-claims-past-the-cap"] = patch(zero, 4, "<I", (1 << 20) - 11)
    # A bag whose own length claims far more than the bytes announced for it.
    seeds["slow-bag-claims-2gb"] = patch(zero, 12 + 4, "<I", 0x7FFFFFF4)

    for old in HERE.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (HERE / name).write_bytes(data)


if __name__ == "__main__":
    main()
