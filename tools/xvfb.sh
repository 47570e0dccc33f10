# Sourced by the scripts that run the program or a test on a virtual X server.

# skip_without_xvfb: ends a test as skipped (exit 77) when Xvfb or xdotool is not installed.
skip_without_xvfb() {
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

# make_run_folder: sets tmp to a new temporary folder. At exit the program (app_pid) and Xvfb (xvfb_pid)
# are stopped if they were started, and the folder is removed.
make_run_folder() {
    tmp=$(mktemp -d)
    xvfb_pid=
    app_pid=
    trap end_run EXIT
}
end_run() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}

# xvfb_answers: a client gets through to display disp. A server of the same number that is still ending
# (stopped by another run) holds its abstract socket after its lock and socket file are gone: the new server
# then writes its lock and socket file, fails to listen and ends, and only a client tells the two apart.
xvfb_answers() {
    command -v xdotool >/dev/null || return 0
    DISPLAY=":$disp" timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

# start_xvfb FIRST LOG: starts Xvfb (screen XVFB_SCREEN, default 800x600x24) on the first free display number
# from FIRST, its output into LOG, and waits up to five seconds for it. Sets disp to the number and xvfb_pid.
# Runs side by side may pick the same number at once; the display is this run's only when its lock file names
# this server, else the next number is tried.
start_xvfb() {
    disp=$1
    for _ in $(seq 10); do
        while [ -e "/tmp/.X$disp-lock" ] || [ -e "/tmp/.X11-unix/X$disp" ]; do disp=$((disp + 1)); done
        Xvfb ":$disp" -screen 0 "${XVFB_SCREEN:-800x600x24}" -nolisten tcp >"$2" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            if [ -e "/tmp/.X11-unix/X$disp" ] && [ "$(tr -d ' \n' <"/tmp/.X$disp-lock" 2>/dev/null)" = "$xvfb_pid" ] &&
                xvfb_answers; then
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        disp=$((disp + 1))
    done
    echo "start_xvfb: no virtual X server started; see $2" >&2
    return 1
}
