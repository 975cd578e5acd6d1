#!/usr/bin/env bash
# Drives the window program through one calculation with xdotool, on the X
# server of DISPLAY (with a window manager): Start, the type ПТ-Д5 chosen
# from the list, 2500 × 600 at 200 m³/h calculated, the opening added to the
# order and ЗАКАЗ shown, the sketch, then "Выход" and "ДА". The program must
# end by itself with status 0. A screenshot of each step is kept.
#
# Usage: gui_walk.sh SHOTS-FOLDER PREFIX PROGRAM [ARGUMENTS...]
#   e.g. gui_walk.sh shots wine- wine64 build-windows/src/app/talir.exe
# Prints how long the program took to show Start.
set -euo pipefail
shots=$1 prefix=$2
shift 2
mkdir -p "$shots"

fail() {
    echo "gui_walk: $*" >&2
    import -window root "$shots/${prefix}failed.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    exit 1
}
# The id of the visible window whose title matches, once there is one.
window() {
    local id
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
shot() {
    sleep 1 # the window painted, the window manager's frame drawn
    import -window root "$shots/$prefix$1.png"
}

started=$(date +%s.%N)
"$@" &
pid=$!
start=$(window '^ПОДБОР СОСТАВНЫХ РЕШЕТОК$') || fail "Start did not appear"
echo "gui_walk: Start shown after $(awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $started }") s"
shot start
xdotool windowactivate --sync "$start" 2>/dev/null || xdotool windowfocus --sync "$start"
# The focus starts in the type list: the fifth entry is ПТ-Д5; "ВЫБРАТЬ" is next.
xdotool key Down Down Down Down Down Tab space
calc=$(window 'ТАЛИР ПТ-Д5$') || fail "the ПТ-Д5 window did not appear"
xdotool windowactivate --sync "$calc" 2>/dev/null || true
# The focus starts in txtA; Enter presses "ПОДОБРАТЬ РЕШЕТКИ".
xdotool type 2500
xdotool key Tab
xdotool type 600
xdotool key Tab
xdotool type 200
xdotool key Return
shot calculation

# Ctrl+D adds the opening to the order; the context menu's last item,
# "Заказ…", shows the order list.
xdotool key ctrl+d
sleep 0.5
xdotool mousemove --window "$calc" 620 170 click 3
sleep 1
xdotool key Up Return
zakaz=$(window '^ЗАКАЗ( — .*)?$') || fail "ЗАКАЗ did not appear"
shot zakaz
xdotool windowactivate --sync "$zakaz" 2>/dev/null || true
xdotool key alt+F4
sleep 0.5

# From txtQ: "ПОДОБРАТЬ РЕШЕТКИ", then "ПОКАЗАТЬ ЭСКИЗ".
xdotool windowactivate --sync "$calc" 2>/dev/null || true
xdotool key Tab Tab space
sketch=$(window '^Эскиз решетки ТАЛИР ПТ-Д5$') || fail "the sketch did not appear"
shot sketch
# "ВЕРНУТЬСЯ В ПРОГРАММУ", then from "ПОКАЗАТЬ ЭСКИЗ" on to "Выход".
xdotool key space
calc=$(window 'ТАЛИР ПТ-Д5$') || fail "the ПТ-Д5 window did not come back"
xdotool windowactivate --sync "$calc" 2>/dev/null || true
xdotool key Tab Tab space
window '^ $' >/dev/null || fail "the exit question did not appear"
shot exit
# The focus starts on "НЕТ"; "ДА" is next.
xdotool key Tab space
for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after ДА"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "gui_walk: ended through Выход and ДА with status 0"
