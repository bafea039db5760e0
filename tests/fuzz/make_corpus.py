#!/usr/bin/python3
"""Writes the fuzz targets' seed files into tests/fuzz/corpus/<target>/.

Small files that between them reach every branch of the readers the fuzzers
start from: each kind of file the program accepts, and a few it refuses.
Run again only to change the seeds; the files are kept in the repository.
"""
import io
import os
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


def tga(width, height, depth, image_type, pixels, descriptor=0, id_field=b""):
    header = struct.pack("<BBBHHBHHHHBB", len(id_field), 0, image_type, 0, 0, 0, 0, 0,
                         width, height, depth, descriptor)
    return header + id_field + pixels


def rle(pixels, bytes_per_pixel):
    """Run-length packets: runs of equal pixels, raw packets for the rest."""
    px = [pixels[i:i + bytes_per_pixel] for i in range(0, len(pixels), bytes_per_pixel)]
    out = bytearray()
    i = 0
    while i < len(px):
        run = 1
        while i + run < len(px) and run < 128 and px[i + run] == px[i]:
            run += 1
        if run > 1:
            out.append(0x80 | (run - 1))
            out += px[i]
            i += run
        else:
            raw = 1
            while i + raw < len(px) and raw < 128 and (i + raw + 1 >= len(px) or px[i + raw] != px[i + raw + 1]):
                raw += 1
            out.append(raw - 1)
            for p in px[i:i + raw]:
                out += p
            i += raw
    return bytes(out)


def gradient(width, height, bytes_per_pixel):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            pixel = [x * 16 % 256, y * 32 % 256, (x + y) * 8 % 256, 255][:bytes_per_pixel]
            data += bytes(pixel)
    return bytes(data)


def tga_seeds():
    flat = bytes([10, 20, 30]) * 12 + gradient(4, 1, 3)
    return {
        "rgb24_8x8.tga": tga(8, 8, 24, 2, gradient(8, 8, 3)),
        "rgba32_16x2.tga": tga(16, 2, 32, 2, gradient(16, 2, 4)),
        "rgb24_rle_4x4.tga": tga(4, 4, 24, 10, rle(flat, 3)),
        "rgba32_rle_12x3.tga": tga(12, 3, 32, 10, rle(gradient(12, 3, 4), 4)),
        "odd_size_5x3.tga": tga(5, 3, 24, 2, gradient(5, 3, 3), descriptor=0x20),
        "grey_type3.tga": tga(4, 4, 8, 3, bytes(16)),
        "colour_mapped_type1.tga": tga(2, 2, 8, 1, bytes(4)),
        "rgb16.tga": tga(2, 2, 16, 2, bytes(8)),
        "with_id_field.tga": tga(2, 2, 24, 2, bytes(12), id_field=b"id"),
        "short_data.tga": tga(8, 8, 24, 2, bytes(20)),
    }


def jpeg(image, **options):
    out = io.BytesIO()
    image.save(out, "JPEG", **options)
    return out.getvalue()


def jpeg_seeds():
    colour = Image.new("RGB", (16, 8))
    colour.putdata([(x * 16, y * 32, 128) for y in range(8) for x in range(16)])
    grey = colour.convert("L")
    wide = colour.resize((700, 8))
    return {
        "colour_422.jpg": jpeg(colour, quality=85, subsampling=1),
        "colour_420.jpg": jpeg(colour, quality=50, subsampling=2),
        "colour_444_progressive.jpg": jpeg(colour, quality=90, subsampling=0, progressive=True),
        "grey.jpg": jpeg(grey, quality=85),
        "cmyk.jpg": jpeg(colour.convert("CMYK"), quality=85),
        "wider_than_the_viewer.jpg": jpeg(wide, quality=20, subsampling=1),
        "restart_markers.jpg": jpeg(colour, quality=85, subsampling=1, restart_marker_blocks=1),
        "cut_short.jpg": jpeg(colour, quality=85, subsampling=1)[:200],
    }


def settings_seeds():
    group = "[Software/Zanthrop/Morfello]\n"
    return {
        "usual.conf": group + "SaveFolder=/home/someone/Pictures\nDeviceIdx=0\nPictureDelay=1\n"
                      "NoLogo=0\nHighQuality=1\nAutoFullScreen=0\n",
        "odd_values.conf": "; comment\n" + group + "SaveFolder=\"  spaced \\\"quoted\\\" $(x) \\n\"\n"
                           "DeviceIdx=-2147483648\nPictureDelay= 7 \nNoLogo=0x10\n"
                           "HighQuality=99999999999\nAutoFullScreen=\n[Other]\nKey=Value\n",
        "nested_groups.conf": "Top=1\n[Software]\nA=b\n[Software/Zanthrop/Morfello/Deeper]\nX=1\n" + group
                              + "SaveFolder=/tmp/\u00e9t\u00e9\nDeviceIdx=3\n",
        "empty.conf": "",
    }


def main():
    for target, seeds in (("tga", tga_seeds()), ("jpeg", jpeg_seeds()), ("settings", settings_seeds())):
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            if isinstance(data, str):
                data = data.encode("utf-8")
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
