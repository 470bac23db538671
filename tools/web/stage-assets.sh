#!/bin/sh
# Prepares what the web page downloads: the game's assets with every sound clip as Ogg Vorbis
# (the music is Ogg already and is taken as it is; the WAV effects are encoded here), every
# picture in a palette where that loses nothing the eye sees and deflated again by zopfli, the
# JSON files without indentation, and the two DejaVu fonts cut down to the characters that the
# game's Portuguese and English texts use.
#
#   tools/web/stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR
# OUT_DIR/assets and OUT_DIR/fonts are made anew.
set -eu

assets=${1:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}
fonts=${2:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}
out=${3:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "stage-assets: $*" >&2
  exit 1
}

command -v oggenc >/dev/null || fail "oggenc not found: install Debian's vorbis-tools package"
command -v pngquant >/dev/null || fail "pngquant not found: install Debian's pngquant package"
command -v zopflipng >/dev/null || fail "zopflipng not found: install Debian's zopfli package"
/usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null ||
  fail "fontTools not found for /usr/bin/python3: install Debian's python3-fonttools package"
[ -f "$assets/scene.json" ] || fail "$assets/scene.json: not found"

rm -rf "$out/assets" "$out/fonts"
mkdir -p "$out/fonts"
cp -R "$assets" "$out/assets"
# The icons are the site's own files (tools/web/make_site.py), not the game's.
rm -rf "$out/assets/icons"

# The mixer tells the format from the bytes, but the scene names the files: rename in both.
# Clips that are Ogg already were copied above and stay as they are.
for wav in "$out"/assets/sounds/*.wav; do
  [ -f "$wav" ] || continue
  ogg=${wav%.wav}.ogg
  oggenc --quiet --serial 1 --quality 4 --output "$ogg" "$wav" || fail "$wav: cannot be encoded as Ogg Vorbis"
  rm "$wav"
done
sed -i 's/\(sounds\/[^"]*\)\.wav"/\1.ogg"/g' "$out/assets/scene.json"
if grep -q '\.wav"' "$out/assets/scene.json"; then
  fail "$out/assets/scene.json: still names a .wav clip outside sounds/"
fi

# Pictures in at most 256 colours, each only when the file gets smaller; the same files on every
# run. The backgrounds' gradients keep pngquant's dithering and a palette within its quality 90,
# so that they show no bands. The flat pictures (characters, buttons, panels) take the fewest
# colours that reach its quality 95, undithered (dithering's noise would cost more bytes than
# the colours it saves): on average they differ from the originals by less than half a level in
# 255 (tools/web/compare_pictures.py prints by how much). pngquant says 98 or 99 for a picture
# it leaves as it is.
find "$out/assets" -name '*.png' | sort | while read -r picture; do
  case $(basename "$picture") in
    *background*) set -- --quality 90-100 ;;
    *) set -- --quality 0-95 --nofs ;;
  esac
  status=0
  pngquant --force --ext .png --speed 1 --strip --skip-if-larger "$@" "$picture" || status=$?
  case $status in
    0 | 98 | 99) ;;
    *) fail "$picture: pngquant failed ($status)" ;;
  esac
done

# Then each PNG deflated again by zopfli, which keeps every pixel and saves another 5 to 10%; the
# pictures are palette ones, for which one pass without row filters does about as well as all.
find "$out/assets" -name '*.png' | sort | xargs -P "$(nproc 2>/dev/null || echo 2)" -I '{}' \
  zopflipng -y --iterations=1 --filters=0 '{}' '{}' >/dev/null ||
  fail "zopflipng failed on a picture of $out/assets"

# The scene and the characters without their indentation (the same values, in the same order).
for json in "$out/assets/scene.json" "$out/assets/characters.json"; do
  [ -f "$json" ] || continue
  /usr/bin/python3 -c 'import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    value = json.load(f)
with open(path, "w", encoding="utf-8") as f:
    json.dump(value, f, ensure_ascii=False, separators=(",", ":"))' "$json" ||
    fail "$json: cannot be read as JSON"
done

# The fonts keep printable ASCII, every letter of Portuguese, the replacement mark and whatever
# else the game's texts hold (the captions and the scene); FreeType draws without a shaper here,
# so the OpenType layout and math tables go too.
captions=$here/../../src/state/captions.cpp
[ -f "$captions" ] || fail "$captions: not found"
unicodes="U+0020-007E,U+00C0-00C3,U+00C7-00CA,U+00CD,U+00D3-00D5,U+00DA,U+00DC,U+00E0-00E3,\
U+00E7-00EA,U+00ED,U+00F3-00F5,U+00FA,U+00FC,U+FFFD"
cat "$captions" "$assets/scene.json" >"$out/fonts/texts"
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  [ -f "$fonts/$font" ] || fail "$fonts/$font: not found (Debian's fonts-dejavu-core provides it)"
  /usr/bin/python3 -m fontTools.subset "$fonts/$font" --unicodes="$unicodes" \
    --text-file="$out/fonts/texts" --drop-tables+=FFTM,GDEF,GPOS,GSUB,MATH \
    --output-file="$out/fonts/$font" || fail "$fonts/$font: cannot be cut down"
done
rm "$out/fonts/texts"
