#!/bin/sh
# Makes the small Ogg files the sound decoding tests read (oggenc from vorbis-tools; a fixed
# serial keeps the bytes the same). Run from this folder: sh make_sounds.sh
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# RATE CHANNELS SECONDS HZ OUT: a tone, each channel a fifth above the one before, so that a
# channel picked wrongly shows.
tone() {
  /usr/bin/python3 - "$@" <<'PY'
import math, struct, sys
rate, channels, seconds, hz, out = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
with open(out, "wb") as f:
    for i in range(int(rate * seconds)):
        f.write(struct.pack("<%dh" % channels, *(int(8000 * math.sin(2 * math.pi * hz * 1.5 ** c * i / rate)) for c in range(channels))))
PY
}
encode() {  # RATE CHANNELS SECONDS HZ SERIAL OUT
  tone "$1" "$2" "$3" "$4" "$tmp/raw"
  oggenc --quiet --raw --raw-rate="$1" --raw-chan="$2" --serial "$5" --output "$6" "$tmp/raw"
}
encode 22050 2 0.5 440 1 stereo.ogg
encode 22050 6 0.3 220 2 six_channels.ogg
encode 44100 1 0.3 440 3 rate_44100.ogg
encode 22050 1 0.3 330 4 "$tmp/mono.ogg"
encode 44100 2 0.3 660 5 "$tmp/stereo_44100.ogg"
encode 22050 1 0.2 550 6 "$tmp/mono_again.ogg"
# Chained streams: links of one layout, and a second link of another.
cat "$tmp/mono.ogg" "$tmp/mono_again.ogg" >chained.ogg
cat "$tmp/mono.ogg" "$tmp/stereo_44100.ogg" >chained_other_layout.ogg
