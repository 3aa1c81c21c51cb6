"""Packs the single page's program smaller: the wasm, which the page holds as base64, is
stored gzipped instead, and the page's fetch unpacks it as it comes in.

Run as: python3 pack_single_page.py PAGE.html (rewritten in place)
"""
import base64
import gzip
import os
import re
import sys

# The one long data URI the linker writes: the wasm (the prefix alone appears too).
WASM_URI = re.compile(rb"(data:application/octet-stream;base64,)([A-Za-z0-9+/=]{64,})")

page_path = sys.argv[1]
with open(page_path, "rb") as page_file:
    page = page_file.read()
found = WASM_URI.findall(page)
if len(found) != 1:
    sys.exit(f"{page_path}: expected one wasm data URI, found {len(found)}")
wasm = base64.b64decode(found[0][1])
if not wasm.startswith(b"\0asm"):
    sys.exit(f"{page_path}: the data URI holds no wasm (packed already?)")
# mtime 0: the same program gives the same page.
packed = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0))
page = WASM_URI.sub(lambda match: match.group(1) + packed, page)
with open(page_path + ".tmp", "wb") as out:
    out.write(page)
os.replace(page_path + ".tmp", page_path)
