#!/usr/bin/env bash
# Rebuilds every generated asset under assets/ (sprites, sounds, music, ASSETS.md) and the
# desktop icons under packaging/icons, and copies the DejaVu fonts with their licence. Output
# is deterministic; commit it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ASSET_GEN_BUILD_DIR:-$root/build-assetgen}"
fonts=/usr/share/fonts/truetype/dejavu
licence=/usr/share/doc/fonts-dejavu-core/copyright

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRESORTERA_TESTS=OFF -DRESORTERA_BENCH=OFF >/dev/null
cmake --build "$build" --target resortera_asset_gen -j"$(nproc)"

# Start from empty generated folders so renamed or dropped assets do not linger.
rm -rf "$root/assets/sprites" "$root/assets/sounds" "$root/assets/music"
"$build/tools/asset_gen/resortera_asset_gen" "$root/assets" "$fonts/DejaVuSans-Bold.ttf"
# The application icon for the desktop, at every size it asks for.
rm -rf "$root/packaging/icons/hicolor"
"$build/tools/asset_gen/resortera_asset_gen" --icons "$root/packaging/icons/hicolor"

mkdir -p "$root/assets/fonts"
cp "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" "$root/assets/fonts/"
cp "$licence" "$root/assets/fonts/LICENSE-DejaVu.txt"

du -sh "$root/assets"
