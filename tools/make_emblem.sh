#!/usr/bin/env bash
# Draws the launcher's 59 × 59 emblem (launcher/ui/resources/emblem.jpg) with ImageMagick and
# the WenQuanYi Micro Hei font (Debian: imagemagick, fonts-wqy-microhei).
set -euo pipefail
cd "$(dirname "$0")/.."
convert -size 59x59 radial-gradient:'#3f7a68'-'#10231d' \
  -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -fill '#ecdca6' \
  -gravity center -pointsize 38 -annotate +0+1 '剑' -quality 92 \
  launcher/ui/resources/emblem.jpg
