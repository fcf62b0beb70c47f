#!/usr/bin/env python3
"""The file lists of the NSIS installer: what to install from the packed folder, and what the
uninstaller deletes again (those files, then their folders, deepest first), so that it never
removes anything it did not write.
    nsis_lists.py FOLDER INSTALL.nsh UNINSTALL.nsh
"""
import os
import sys

folder, install, uninstall = sys.argv[1:4]
folder = os.path.abspath(folder)
files, folders = [], []
for root, dirs, names in os.walk(folder):
    dirs.sort()
    relative = os.path.relpath(root, folder)
    if relative != ".":
        folders.append(relative)
    files.extend(os.path.normpath(os.path.join(relative, name)) for name in sorted(names))


def windows(path):
    return "$INSTDIR" + ("\\" + path.replace("/", "\\") if path != "." else "")


with open(install, "w", encoding="utf-8") as out:
    for place in ["."] + folders:
        out.write(f'SetOutPath "{windows(place)}"\n')
        for file in files:
            if os.path.dirname(file) == ("" if place == "." else place):
                out.write(f'File "{os.path.join(folder, file)}"\n')
with open(uninstall, "w", encoding="utf-8") as out:
    for file in files:
        out.write(f'Delete "{windows(file)}"\n')
    for place in sorted(folders, key=lambda p: p.count("/"), reverse=True):
        out.write(f'RMDir "{windows(place)}"\n')
