#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: one small file for each kind of
BMP the reader takes and each kind of PNG libpng reads. Deterministic; run it
from anywhere, it writes beside itself into corpus/bmp and corpus/png."""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def save(kind, name, data):
    with open(os.path.join(here, 'corpus', kind, name), 'wb') as f:
        f.write(data)


# BMP ---------------------------------------------------------------------

def bmp(width, height, bits, pixels, compression=0, header=40, palette=(), masks=()):
    if header == 12:
        dib = struct.pack('<IHHHH', 12, width, height, 1, bits)
        table = b''.join(struct.pack('<BBB', c & 255, c >> 8 & 255, c >> 16) for c in palette)
    else:
        dib = struct.pack('<IiiHHIIiiII', header, width, height, 1, bits, compression,
                          len(pixels), 2835, 2835, len(palette), 0)
        if header > 40:
            dib += struct.pack('<4I', *(list(masks) + [0] * 4)[:4])
            dib += b'\0' * (header - len(dib))
        else:
            dib += b''.join(struct.pack('<I', m) for m in masks)
        table = b''.join(struct.pack('<BBBB', c & 255, c >> 8 & 255, c >> 16, 0) for c in palette)
    offset = 14 + len(dib) + len(table)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + dib + table + pixels


def rows(width, height, bits, value):
    stride = (width * bits + 31) // 32 * 4
    out = bytearray()
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            v = value(x, y)
            if bits < 8:
                row[x * bits // 8] |= v << (8 - bits - x * bits % 8)
            else:
                row[x * bits // 8: x * bits // 8 + bits // 8] = v.to_bytes(bits // 8, 'little')
        out += row
    return bytes(out)


grey16 = [0x111111 * i for i in range(16)]
save('bmp', 'one_bit.bmp', bmp(9, 3, 1, rows(9, 3, 1, lambda x, y: (x + y) & 1), palette=[0, 0xFFFFFF]))
save('bmp', 'one_bit_core.bmp', bmp(9, 3, 1, rows(9, 3, 1, lambda x, y: x & 1), header=12, palette=[0x102030, 0xF0E0D0]))
save('bmp', 'four_bit.bmp', bmp(5, 4, 4, rows(5, 4, 4, lambda x, y: (x * 3 + y) & 15), palette=grey16))
save('bmp', 'eight_bit.bmp', bmp(5, 4, 8, rows(5, 4, 8, lambda x, y: x + 5 * y), palette=[i * 0x0A0B0C for i in range(20)]))
save('bmp', 'eight_bit_core.bmp', bmp(3, 3, 8, rows(3, 3, 8, lambda x, y: x), header=12, palette=[0xFF0000, 0xFF00, 0xFF]))
save('bmp', 'sixteen_bit_555.bmp', bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: (x * 0x1234 + y * 0x777) & 0x7FFF)))
save('bmp', 'sixteen_bit_565_fields.bmp', bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: x * 0x2345 + y), compression=3, masks=[0xF800, 0x07E0, 0x001F]))
save('bmp', 'sixteen_bit_444_v4.bmp', bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: x * 0x123 + y), compression=3, header=108, masks=[0xF00, 0xF0, 0xF]))
save('bmp', 'twenty_four_bit.bmp', bmp(3, 3, 24, rows(3, 3, 24, lambda x, y: x * 0x405060 + y * 0x10)))
save('bmp', 'twenty_four_bit_core.bmp', bmp(2, 2, 24, rows(2, 2, 24, lambda x, y: x * 0x808080 + y), header=12))
save('bmp', 'thirty_two_bit.bmp', bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: 0xAA000000 + x * 0x10203 + y)))
save('bmp', 'thirty_two_bit_fields_v5.bmp', bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: x * 0x1020304 + y), compression=3, header=124,
                                                  masks=[0xFF, 0xFF00, 0xFF0000, 0xFF000000]))
save('bmp', 'thirty_two_bit_ten_bits_v4.bmp', bmp(2, 1, 32, rows(2, 1, 32, lambda x, y: x * 0x2AAAAAAA), compression=3, header=108,
                                                    masks=[0x3FF00000, 0xFFC00, 0x3FF]))
save('bmp', 'top_down_eight_bit.bmp', bmp(3, -2, 8, rows(3, 2, 8, lambda x, y: x + y), palette=[0, 0xFF0000, 0xFF00, 0xFF]))
save('bmp', 'top_down_sixteen_bit_v3.bmp', bmp(3, -2, 16, rows(3, 2, 16, lambda x, y: x * 0x4321 + y), compression=3, header=56,
                                                 masks=[0x7C00, 0x3E0, 0x1F]))
save('bmp', 'rle8.bmp', bmp(5, 3, 8, bytes([5, 1, 0, 0, 0, 3, 2, 3, 1, 0, 2, 2, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1]),
                            compression=1, palette=[0x202020, 0xFF0000, 0xFF00, 0xFF]))
save('bmp', 'rle8_jump_up.bmp', bmp(3, 4, 8, bytes([1, 1, 0, 2, 1, 1, 1, 2, 0, 0, 3, 3, 0, 1]),
                                    compression=1, palette=[0x202020, 0xFF0000, 0xFF00, 0xFF]))
save('bmp', 'rle4.bmp', bmp(5, 2, 4, bytes([5, 0x12, 0, 0, 0, 5, 0x31, 0x23, 0x10, 0, 0, 1]),
                            compression=2, palette=[0x202020, 0xFF0000, 0xFF00, 0xFF]))


# PNG ---------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


adam7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png(width, height, colour, depth, sample, interlaced=False, extra=b''):
    """sample(x, y) gives the pixel's samples as a tuple of ints."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]

    def packed_row(xs, y):
        bits = bytearray()
        acc, n = 0, 0
        for x in xs:
            for s in sample(x, y):
                if depth >= 8:
                    bits += s.to_bytes(depth // 8, 'big')
                else:
                    acc = acc << depth | s
                    n += depth
                    if n == 8:
                        bits.append(acc)
                        acc, n = 0, 0
        if n:
            bits.append(acc << (8 - n))
        return b'\0' + bytes(bits)

    raw = b''
    passes = adam7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        if xs:
            for y in range(y0, height, dy):
                raw += packed_row(xs, y)
    header = struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + extra +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def plte(colours):
    return chunk(b'PLTE', b''.join(struct.pack('>I', c)[1:] for c in colours))


save('png', 'rgb_8.png', png(4, 4, 2, 8, lambda x, y: (x * 60, y * 60, 90)))
save('png', 'rgb_8_100x60.png', png(100, 60, 2, 8, lambda x, y: (x * 2, y * 4, 77)))
save('png', 'rgba_8.png', png(3, 2, 6, 8, lambda x, y: (x * 80, y * 80, 10, x * 120)))
save('png', 'rgb_16.png', png(2, 2, 2, 16, lambda x, y: (x * 0x8080, y * 0xFFFF, 0x0101)))
save('png', 'rgba_16.png', png(2, 1, 6, 16, lambda x, y: (0x8080, 0xFFFF, 0, x * 0x4000)))
save('png', 'grey_1.png', png(9, 2, 0, 1, lambda x, y: ((x + y) & 1,)))
save('png', 'grey_2.png', png(5, 2, 0, 2, lambda x, y: ((x + y) & 3,)))
save('png', 'grey_4.png', png(3, 3, 0, 4, lambda x, y: ((x * 5 + y) & 15,)))
save('png', 'grey_8.png', png(4, 2, 0, 8, lambda x, y: (x * 85,)))
save('png', 'grey_16.png', png(2, 2, 0, 16, lambda x, y: (x * 0x8080 + y,)))
save('png', 'grey_alpha_8.png', png(2, 2, 4, 8, lambda x, y: (x * 200, y * 255)))
save('png', 'grey_alpha_16.png', png(2, 1, 4, 16, lambda x, y: (x * 0xFFFF, 0x1234)))
save('png', 'palette_8.png', png(4, 2, 3, 8, lambda x, y: ((x + y) & 3,), extra=plte([0xFF0000, 0xFF00, 0xFF, 0x123456])))
save('png', 'palette_4_transparency.png', png(5, 2, 3, 4, lambda x, y: ((x + y) % 3,),
                                              extra=plte([0xFF0000, 0xFF00, 0xFF]) + chunk(b'tRNS', bytes([0, 128]))))
save('png', 'palette_2.png', png(5, 1, 3, 2, lambda x, y: (x & 3,), extra=plte([0, 0x555555, 0xAAAAAA, 0xFFFFFF])))
save('png', 'palette_1.png', png(9, 1, 3, 1, lambda x, y: (x & 1,), extra=plte([0x102030, 0xF0E0D0])))
save('png', 'grey_8_transparency.png', png(2, 2, 0, 8, lambda x, y: (x * 255,), extra=chunk(b'tRNS', struct.pack('>H', 255))))
save('png', 'rgb_8_transparency.png', png(2, 2, 2, 8, lambda x, y: (x * 255, 0, 0), extra=chunk(b'tRNS', struct.pack('>HHH', 255, 0, 0))))
save('png', 'rgb_8_interlaced.png', png(9, 9, 2, 8, lambda x, y: (x * 28, y * 28, (x ^ y) * 16), interlaced=True))
save('png', 'grey_2_interlaced.png', png(7, 5, 0, 2, lambda x, y: ((x + y) & 3,), interlaced=True))
save('png', 'rgb_8_gamma.png', png(2, 2, 2, 8, lambda x, y: (x * 255, y * 255, 128), extra=chunk(b'gAMA', struct.pack('>I', 100000))))
