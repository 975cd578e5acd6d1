# Sourced by the benchmark and Wine scripts: without a DISPLAY, starts a private Xvfb
# for the run (stopped when the script exits) and points DISPLAY at it.
# Nothing happens where a display is set or Xvfb is not installed.
start_private_xvfb() {
    [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null || return 0
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
    for _ in $(seq 50); do [ -s "$fdfile" ] && break; sleep 0.1; done
    DISPLAY=":$(head -n1 "$fdfile")"
    export DISPLAY
    rm -f "$fdfile"
}

# The same with a window manager, for programs that wait for one (Wine
# waits about two seconds for each new window without). It replaces the
# EXIT trap: the caller sets its own afterwards and calls
# stop_private_desktop from it.
start_private_desktop() {
    [ -z "${DISPLAY:-}" ] || return 0
    start_private_xvfb
    openbox >/dev/null 2>&1 &
    openbox_pid=$!
}
stop_private_desktop() {
    [ -n "${openbox_pid:-}" ] && kill "$openbox_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    return 0
}
