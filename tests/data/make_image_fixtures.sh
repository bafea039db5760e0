#!/usr/bin/env bash
# Writes the TGA and JPEG test fixtures with ImageMagick, an encoder
# independent of ours. The outputs are committed; run this only to remake them.
#
# tga/pixels_6x4.txt lists the picture pixel by pixel (red, green, blue, alpha).
# ImageMagick 6 stores its rows in listing order, row 0 first: the first row
# a bottom-up reader takes is listing row 0.
set -euo pipefail
cd "$(dirname "$0")"

src=tga/pixels_6x4.txt
convert "$src" -compress none tga/rgba32.tga
convert "$src" -compress RLE tga/rgba32_rle.tga
convert "$src" -alpha off -compress none tga/rgb24.tga
convert "$src" -alpha off -compress RLE tga/rgb24_rle.tga
convert "$src" -alpha off -colorspace Gray -type Grayscale -compress none tga/grey8.tga
convert "$src" -alpha off -type Palette -compress none tga/palette8.tga

# 5 x 6 (rows of 15 bytes, padded to 16): red above, blue below.
convert -size 5x6 xc:red -fill blue -draw 'rectangle 0,3 4,5' \
  -quality 95 -sampling-factor 1x1 jpeg/red_over_blue.jpg
# Greyscale: white above, black below.
convert -size 5x6 xc:white -fill black -draw 'rectangle 0,3 4,5' \
  -colorspace Gray -type Grayscale -quality 95 jpeg/white_over_black_grey.jpg
# 16 x 12, red above, blue below, as other programs write them: progressive
# (with 4:2:0 colour), and CMYK (which the program cannot show).
convert -size 16x12 xc:red -fill blue -draw 'rectangle 0,6 15,11' \
  -quality 90 -sampling-factor 2x2 -interlace Plane jpeg/red_over_blue_progressive.jpg
convert -size 16x12 xc:red -fill blue -draw 'rectangle 0,6 15,11' \
  -colorspace CMYK -quality 90 jpeg/red_over_blue_cmyk.jpg
