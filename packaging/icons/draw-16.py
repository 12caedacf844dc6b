# The program's icon drawn for 16 px: the tile, the loop as an arc with its arrow's head, and
# 1101 in a 5-pixel digit face (the large icon's digits are a smear when scaled down). Writes
# the raw RGBA pixels to the file named; scripts/icon-pixels.sh --png makes the PNG of them.
import sys
W = 16
top = (0x3d, 0x8c, 0xf0); bot = (0x21, 0x50, 0xb8)
px = [[None] * W for _ in range(W)]
corners = {(0,0),(1,0),(0,1),(14,0),(15,0),(15,1),(0,14),(0,15),(1,15),(15,14),(14,15),(15,15)}
for y in range(W):
    t = y / 15
    c = tuple(round(top[i] + (bot[i] - top[i]) * t) for i in range(3))
    for x in range(W):
        if (x, y) not in corners:
            px[y][x] = c + (255,)
for (x, y) in [(2,0),(0,2),(13,0),(15,2),(0,13),(2,15),(15,13),(13,15)]:
    px[y][x] = px[y][x][:3] + (170,)
for (x, y) in [(1,1),(14,1),(1,14),(14,14)]:
    px[y][x] = px[y][x][:3] + (230,)
Y = (0xff, 0xc8, 0x3d, 255); Wt = (255, 255, 255, 255)
arc = [(x, 2) for x in range(5, 11)] + [(4, 3), (11, 3), (12, 4), (12, 5)]
head = [(1,4),(2,4),(3,4),(4,4),(5,4),(2,5),(3,5),(4,5),(3,6)]
for x, y in arc + head:
    px[y][x] = Y
def one(x0):
    for y in range(8, 13):
        px[y][x0 + 1] = Wt
    px[9][x0] = Wt
def zero(x0):
    px[8][x0 + 1] = Wt; px[12][x0 + 1] = Wt
    for y in range(9, 12):
        px[y][x0] = Wt; px[y][x0 + 2] = Wt
one(2); one(5); zero(8); one(12)
with open(sys.argv[1], 'wb') as f:
    for row in px:
        for p in row:
            f.write(bytes(p if p else (0, 0, 0, 0)))
