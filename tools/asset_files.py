"""File writers and readers shared by the asset generators in tools/.

Standard library only. Images are kept as a list of rows, top row first, each
row a list of (r, g, b) tuples; sounds as a list of floats in -1..1.
"""

import array
import io
import os
import struct
import sys
import wave

BMP_FILE_HEADER = 14
BMP_INFO_HEADER = 40


def bmp24_bytes(pixels):
    """The bytes of a 24-bit uncompressed bottom-up BMP (BITMAPINFOHEADER)."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    pad = bytes(stride - width * 3)
    body = bytearray()
    for row in reversed(pixels):
        assert len(row) == width, "ragged image"
        for r, g, b in row:
            body += bytes((b, g, r))
        body += pad
    offset = BMP_FILE_HEADER + BMP_INFO_HEADER
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", BMP_INFO_HEADER, width, height, 1, 24, 0,
                       len(body), 2835, 2835, 0, 0)
    return head + info + bytes(body)


def bmp8_grey_bytes(levels):
    """The bytes of an 8-bit bottom-up BMP with a grey palette (entry i is
    grey level i); levels is a list of rows of ints 0..255."""
    height = len(levels)
    width = len(levels[0])
    stride = (width + 3) & ~3
    pad = bytes(stride - width)
    body = bytearray()
    for row in reversed(levels):
        assert len(row) == width, "ragged image"
        body += bytes(row) + pad
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    offset = BMP_FILE_HEADER + BMP_INFO_HEADER + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", BMP_INFO_HEADER, width, height, 1, 8, 0,
                       len(body), 2835, 2835, 256, 0)
    return head + info + palette + bytes(body)


def read_bmp8_grey(data):
    """Parses what bmp8_grey_bytes writes into rows of levels; raises
    AssertionError on anything else."""
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    assert magic == b"BM" and size == len(data), "not a whole BMP"
    (info_size, width, height, planes, bpp, compression,
     image_size, _, _, colours, _) = struct.unpack_from("<IiiHHIIiiII", data, BMP_FILE_HEADER)
    assert info_size == BMP_INFO_HEADER and width > 0 and height > 0, "header"
    assert planes == 1 and bpp == 8 and compression == 0 and colours == 256, "not 8-bit"
    palette_at = BMP_FILE_HEADER + BMP_INFO_HEADER
    for i in range(256):
        assert data[palette_at + 4 * i:palette_at + 4 * i + 3] == bytes((i, i, i)), "palette"
    stride = (width + 3) & ~3
    assert offset == palette_at + 1024 and len(data) == offset + stride * height, "layout"
    return [list(data[offset + (height - 1 - y) * stride:][:width]) for y in range(height)]


def read_bmp24(data):
    """Parses what bmp24_bytes writes; raises AssertionError on anything else."""
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    assert magic == b"BM", "not a BMP"
    assert size == len(data), "file size field does not match"
    (info_size, width, height, planes, bpp, compression,
     image_size, _, _, colours, _) = struct.unpack_from("<IiiHHIIiiII", data, BMP_FILE_HEADER)
    assert info_size == BMP_INFO_HEADER, "not a BITMAPINFOHEADER"
    assert width > 0 and height > 0, "not a bottom-up image"
    assert planes == 1 and bpp == 24 and compression == 0 and colours == 0, "not plain 24-bit"
    assert offset == BMP_FILE_HEADER + BMP_INFO_HEADER, "unexpected pixel offset"
    stride = (width * 3 + 3) & ~3
    assert image_size == stride * height and len(data) == offset + image_size, "pixel data size"
    rows = []
    for y in range(height):
        base = offset + (height - 1 - y) * stride
        rows.append([(data[base + 3 * x + 2], data[base + 3 * x + 1], data[base + 3 * x])
                     for x in range(width)])
    return rows


def write_if_changed(path, data):
    """Writes data to path unless the file already holds exactly those bytes.
    Returns True when the file was (re)written."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def pcm16(samples):
    """Little-endian signed 16-bit PCM of samples in -1..1 (clipped)."""
    out = array.array("h", (int(round(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    if sys.byteorder == "big":
        out.byteswap()
    return out.tobytes()


def wav16_bytes(rate, samples):
    """The bytes of a mono 16-bit PCM WAV file."""
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm16(samples))
    return buf.getvalue()


def sync_outputs(root, outputs, check_only, tool):
    """Writes each generated file (a dict of path relative to root -> bytes)
    where it differs from the disk, or, with check_only, writes nothing and
    stops the tool when any file on disk is missing or differs."""
    stale = []
    for rel, data in outputs.items():
        path = os.path.join(root, rel)
        if check_only:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if write_if_changed(path, data):
                print("wrote", rel)
    if stale:
        sys.exit(f"out of date (run tools/{tool}): " + ", ".join(stale))
