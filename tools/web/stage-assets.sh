#!/bin/sh
# Prepares what the web page downloads: the game's assets with every sound clip as Ogg Vorbis
# (the music is Ogg already and is taken as it is; the WAV effects are encoded here), every
# picture in a palette where that loses nothing the eye sees, and the two DejaVu fonts cut
# down to the characters that Portuguese and English texts use.
#
#   tools/web/stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR
# OUT_DIR/assets and OUT_DIR/fonts are made anew.
set -eu

assets=${1:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}
fonts=${2:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}
out=${3:?usage: stage-assets.sh ASSETS_DIR FONT_DIR OUT_DIR}

fail() {
  echo "stage-assets: $*" >&2
  exit 1
}

command -v oggenc >/dev/null || fail "oggenc not found: install Debian's vorbis-tools package"
command -v pngquant >/dev/null || fail "pngquant not found: install Debian's pngquant package"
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

# Pictures in at most 256 colours, each only when its palette stays within pngquant's quality
# 90 (gradients show no bands) and the file gets smaller; the same files on every run.
# pngquant says 98 or 99 for a picture it leaves as it is.
find "$out/assets" -name '*.png' | sort | while read -r picture; do
  status=0
  pngquant --force --ext .png --speed 1 --strip --quality 90-100 --skip-if-larger "$picture" ||
    status=$?
  case $status in
    0 | 98 | 99) ;;
    *) fail "$picture: pngquant failed ($status)" ;;
  esac
done

# Latin-1 and Latin Extended-A, general punctuation, the euro sign and the replacement mark.
unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD"
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  [ -f "$fonts/$font" ] || fail "$fonts/$font: not found (Debian's fonts-dejavu-core provides it)"
  /usr/bin/python3 -m fontTools.subset "$fonts/$font" --unicodes="$unicodes" --drop-tables+=FFTM \
    --output-file="$out/fonts/$font" || fail "$fonts/$font: cannot be cut down"
done
