#!/usr/bin/env python3
"""Where the bytes of a PDF go: its objects summed by kind (page content,
image, font, other), packed and unpacked. Usage: pdfbytes.py FILE.pdf"""
import re
import sys
import zlib
from collections import defaultdict

data = open(sys.argv[1], 'rb').read()
sizes = defaultdict(lambda: [0, 0, 0])  # kind: count, packed, unpacked
for match in re.finditer(rb'(\d+) 0 obj(.*?)endobj', data, re.S):
    body = match.group(2)
    stream = re.search(rb'stream\r?\n(.*)endstream', body, re.S)
    head = body[:stream.start()] if stream else body
    if b'/Subtype /Image' in head or b'/Subtype/Image' in head:
        kind = 'image'
    elif re.search(rb'/FontFile|/Type\s*/Font|/CIDToGIDMap|/ToUnicode', head) or b'CMapName' in body:
        kind = 'font'
    elif stream and b'/Length' in head and not re.search(rb'/Type', head):
        kind = 'page content'
    else:
        kind = 'other'
    packed = len(match.group(0))
    unpacked = packed
    if stream and b'FlateDecode' in head:
        try:
            unpacked = len(zlib.decompress(stream.group(1)))
        except zlib.error:
            pass
    entry = sizes[kind]
    entry[0] += 1
    entry[1] += packed
    entry[2] += unpacked
print(f'{sys.argv[1]}: {len(data)} bytes')
for kind, (count, packed, unpacked) in sorted(sizes.items(), key=lambda kv: -kv[1][1]):
    print(f'  {kind:13} {count:7} objects {packed / 1024:10.1f} KiB in the file, '
          f'{unpacked / 1024:10.1f} KiB unpacked')
