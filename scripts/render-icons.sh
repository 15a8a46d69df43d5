#!/usr/bin/env bash
# Renders the program's icon, resources/icons/pellora.svg, to the PNG sizes
# that are installed and built into the program. Run it after editing the
# drawing, look at the pictures, and commit them with it. Needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" pellora.svg -o "pellora-$size.png"
done
echo "Rendered pellora-48.png, pellora-128.png and pellora-256.png"
