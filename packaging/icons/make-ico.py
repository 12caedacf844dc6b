# Assembles packaging/windows/loopdemo.ico: the small frames as ImageMagick writes them (BMP,
# which every reader takes, makensis too), the 256 pixel one as the PNG itself, as Windows
# stores it (ImageMagick 6 would write it as a 300 KB bitmap).
# Usage: make-ico.py SMALL-FRAMES.ico PNG-256 OUT.ico
import struct
import sys

def frames(path):
    data = open(path, 'rb').read()
    _, _, count = struct.unpack_from('<HHH', data, 0)
    out = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        out.append(((w, h, colours, planes, bits), data[offset:offset + size]))
    return out

small = [f for f in frames(sys.argv[1]) if f[0][0] != 0]  # 0 stands for 256
png = open(sys.argv[2], 'rb').read()
entries = small + [((0, 0, 0, 1, 32), png)]
header = struct.pack('<HHH', 0, 1, len(entries))
offset = 6 + 16 * len(entries)
table = b''
body = b''
for (w, h, colours, planes, bits), blob in entries:
    table += struct.pack('<BBBBHHII', w, h, colours, 0, planes, bits, len(blob), offset + len(body))
    body += blob
open(sys.argv[3], 'wb').write(header + table + body)
