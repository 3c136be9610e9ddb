#!/usr/bin/env bash
# Draws the title banner, the credit strip and the icons into assets/.
# The results are committed; run this again only to change the artwork.
# Needs Debian's imagemagick, fonts-dejavu-core and python3.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/assets"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf
strip='rgb(255,0,51)'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/icons"

# The pictures ship as GIF89a with a fixed layout; see write-gif.py.
to_gif() {
    python3 "$here/tools/write-gif.py" "$1" "$2"
}

# The pictures' sizes, as the design file gives their elements' boxes.
read -r banner_width banner_height credit_width credit_height < <(python3 -c '
import json, sys
elements = json.load(open(sys.argv[1]))["elements"]
print(*elements["Image2"][2:], *elements["Image1"][2:])' "$here/src/design/design.json")

# The title banner (401 x 65: the caption in very dark red with a black
# shadow) and the credit strip (277 x 26: one line of white text), each on the
# bevelled red strip. Drawn again at 2 x and 3 x with everything scaled, for
# screens with that many device pixels to a pixel; Qt picks a version by its
# @2x / @3x name.
pictures() {
    local k=$1 suffix=$2
    convert -size "$((banner_width * k))x$((banner_height * k))" "xc:$strip" -raise "$((4 * k))" \
        -font "$font" -pointsize "$((46 * k))" -gravity center \
        -fill black -annotate "+$((3 * k))+$((3 * k))" 'Morvane' \
        -fill 'rgb(51,0,0)' -annotate +0+0 'Morvane' \
        "$work/banner$suffix.png"
    to_gif "$work/banner$suffix.png" "$out/banner$suffix.gif"

    convert -size "$((credit_width * k))x$((credit_height * k))" "xc:$strip" -raise "$((2 * k))" \
        -font "$font" -pointsize "$((13 * k))" -gravity center \
        -fill white -annotate +0+0 'by the Morvane developers' \
        "$work/credit$suffix.png"
    to_gif "$work/credit$suffix.png" "$out/credit$suffix.gif"
}
pictures 1 ''
pictures 2 '@2x'
pictures 3 '@3x'

# The icon: a miniature of the window, with a blue title bar, a red banner
# strip, the yellow canvas and its red disc. Drawn at each size from the
# same proportions (a 32-unit grid), so every size is sharp.
icon() {
    local n=$1 k
    k=$(awk "BEGIN { print $n / 32 }")
    s() { awk "BEGIN { printf \"%d\", $1 * $k + 0.5 }"; }
    e() { awk "BEGIN { printf \"%d\", $1 * $k + 0.5 - 1 }"; }
    convert -size "${n}x${n}" xc:none \
        -fill 'rgb(192,255,192)' -stroke 'rgb(64,64,64)' -strokewidth "$(awk "BEGIN { print ($k < 1.5) ? 1 : $k }")" \
        -draw "rectangle $(s 1),$(s 2) $(e 30),$(e 30)" \
        -stroke none \
        -fill 'rgb(0,0,170)' -draw "rectangle $(s 2),$(s 3) $(e 30),$(e 8)" \
        -fill white -draw "rectangle $(s 25),$(s 4) $(e 28),$(e 7)" \
        -fill "$strip" -draw "rectangle $(s 4),$(s 10) $(e 28),$(e 14)" \
        -fill 'rgb(255,255,128)' -draw "rectangle $(s 4),$(s 16) $(e 28),$(e 27)" \
        -fill 'rgb(255,0,0)' -stroke black -strokewidth "$(awk "BEGIN { print ($k < 1.5) ? 1 : $k }")" \
        -draw "circle $(s 12),$(s 21.5) $(s 12),$(s 17.5)" \
        -draw "circle $(s 17),$(s 21.5) $(s 17),$(s 17.5)" \
        "$2"
}

for n in 32 48 64 128 256; do
    icon "$n" "$work/icon-$n.png"
    convert "$work/icon-$n.png" -strip -define png:exclude-chunks=date,time "PNG32:$out/icons/morvane-$n.png"
done

# The window icon: 32 x 32 with an 8-bit, 256-entry palette; and the same
# pixels as XPM, which the desktop program compiles in because Qt reads XPM
# without an image plugin.
python3 "$here/tools/write-ico.py" "$work/icon-32.png" "$out/morvane.ico" "$out/morvane.xpm"
