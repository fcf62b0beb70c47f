#!/usr/bin/env python3
"""Checks that Windows programs carry what Explorer shows: an icon, a version resource with
product name and version, and the manifest.
    pe_resources.py VERSION PROGRAM.exe …
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def resource_types(data):
    """The numeric types of the top level of the resource directory."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    directories = optional + (112 if struct.unpack_from("<H", data, optional)[0] == 0x20B else 96)
    rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    if rva == 0:
        return set()
    table = optional + optional_size
    for i in range(sections):
        virtual_size, address, _, raw = struct.unpack_from("<IIII", data, table + i * 40 + 8)
        if address <= rva < address + virtual_size:
            root = raw + rva - address
            break
    else:
        raise ValueError("resource directory outside every section")
    named, numbered = struct.unpack_from("<HH", data, root + 12)
    types = set()
    for i in range(named + numbered):
        name = struct.unpack_from("<I", data, root + 16 + i * 8)[0]
        if not name & 0x80000000:
            types.add(name)
    return types


def utf16(text):
    return text.encode("utf-16-le") + b"\0\0"


version, programs = sys.argv[1], sys.argv[2:]
failed = False
for program in programs:
    data = open(program, "rb").read()
    missing = [name for kind, name in [(RT_ICON, "Symbol"), (RT_GROUP_ICON, "Symbolgruppe"),
                                       (RT_VERSION, "Versionsangaben"), (RT_MANIFEST, "Manifest")]
               if kind not in resource_types(data)]
    for key, value in [("ProductName", "Zelvaro"), ("ProductVersion", version), ("FileVersion", version)]:
        if utf16(key) not in data or utf16(value) not in data:
            missing.append(f"{key} {value}")
    if missing:
        print(f"{program}: es fehlt {', '.join(missing)}", file=sys.stderr)
        failed = True
    else:
        print(f"{program}: Symbol, Versionsangaben {version} und Manifest vorhanden")
sys.exit(1 if failed else 0)
