#!/usr/bin/env bash
# The results window is legible where the window is fitted small: on a 1280 x 720 screen the
# game runs at 73 %, and the results window (key B) there shows its figures on an even ground
# (no grain, no nails: one colour between the frame and the text), in a colour of at least
# 4.5:1 contrast to it, and the figures of its table at least 9 screen pixels high. Measured on
# a screenshot of the window.
. "$(dirname "$0")/game_lib.sh"
command -v convert >/dev/null 2>&1 || { echo "SKIP: convert (ImageMagick) is not installed" >&2; exit 77; }

start_x 1280 720
prepare_game
d=2026-12-25
crlf "Schuesse.A.N.1.Uhr=21;$d" "Zeit.A.N.1.Uhr=88;$d" "Spiele.A.N.1.Uhr=9;6;2" \
  "Fuenf.A.N.1.Uhr=21,130,$d;24,88,$d;30,140,$d;38,201,$d;44,100,$d" >"$WORK/game/ktbest"
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_until 10 focused || fail "the main window did not get the focus"
wait_drawn "$WID"
[ "$WW" = 725 ] || fail "the main window is $WW wide, not fitted to 73 %"
z=73

xdotool key b
# Painted: its frame's light corner and its ground beside the table.
results_painted() {
  visible_window '^Kalotta$' || return 1
  geometry "$WINDOW_ID"
  pixel_is "$WX" "$WY" 00cc00 && pixel_is $((WX + $(zoomed $z 20))) $((WY + $(zoomed $z 300))) f4f4e8
}
wait_until 20 results_painted || fail "no results window after B (corner $(pixel "$WX" "$WY"))"
[ "$WW" = "$(zoomed $z 780)" ] || fail "the results window is $WW wide at $z %"
import -window root -crop "${WW}x${WH}+$WX+$WY" +repage "$WORK/results.png"

# pixels X Y W H (window pixels at 100 %): "y rrggbb" of every screen pixel of that part.
pixels() {
  convert "$WORK/results.png" -crop "$(zoomed $z "$3")x$(zoomed $z "$4")+$(zoomed $z "$1")+$(zoomed $z "$2")" \
    +repage -depth 8 txt:- | awk -F'[ ,:]+' 'NR > 1 { for (i = 1; i <= NF; i++) if ($i ~ /^#/ && length($i) == 7) { print $2, tolower(substr($i, 2)); break } }'
}
# The relative luminance of rrggbb, and the contrast of two of them.
lum='function hex(h) { return 16 * (index("0123456789abcdef", substr(h, 1, 1)) - 1) + index("0123456789abcdef", substr(h, 2, 1)) - 1 }
     function ch(h) { c = hex(h) / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
     function lum(x) { return 0.2126 * ch(substr(x, 1, 2)) + 0.7152 * ch(substr(x, 3, 2)) + 0.0722 * ch(substr(x, 5, 2)) }'

# The ground: one colour between the frame and the text, down the whole page.
ground=$(pixels 14 120 22 400 | awk '{ print $2 }' | sort | uniq -c | sort -rn)
[ "$(wc -l <<<"$ground")" = 1 ] || fail "the ground is not even: $(head -5 <<<"$ground" | tr '\n' ' ')"
ground=$(awk '{ print $2 }' <<<"$ground")

# The text of the page (name, counts, table, records): its darkest colour against the ground.
ratio=$(pixels 40 124 700 340 | awk -v g="$ground" "$lum"'
  { n[$2]++ }
  END { lg = lum(g); best = 1
        for (c in n) if (n[c] >= 20) { l = lum(c); r = lg > l ? (lg + 0.05) / (l + 0.05) : (l + 0.05) / (lg + 0.05); if (r > best) best = r }
        printf "%.2f", best }')
awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "the text's contrast to its ground is $ratio:1"

# The figures of the table's shots column: each line's rows that hold a dark pixel (halfway
# between ground and ink or darker), at least 9 screen pixels high.
heights=$(pixels 150 239 100 140 | awk -v g="$ground" "$lum"'
  { if (lum($2) < (lum(g) + 0.0) / 2) dark[$1] = 1; if ($1 > last) last = $1 }
  END { run = 0; for (y = 0; y <= last + 1; y++) { if (y in dark) run++; else { if (run >= 3) printf "%d ", run; run = 0 } } }')
[ -n "$heights" ] || fail "no figures in the table"
for h in $heights; do [ "$h" -ge 9 ] || fail "figures of $h screen pixels in the table (lines: $heights)"; done
[ "$(wc -w <<<"$heights")" -ge 5 ] || fail "the table shows $(wc -w <<<"$heights") lines of figures, not the five"

xdotool key Escape
gone() { ! visible_window '^Kalotta$'; }
wait_until 10 gone || fail "Escape did not close the results window"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
wait_until 10 focused || true
wait_drawn "$WID"
quit
echo "ok (contrast $ratio:1, figures $heights px)"
