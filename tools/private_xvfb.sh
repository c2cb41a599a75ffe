# Sourced by scripts that need a display of their own: start_private_xvfb DIR starts Xvfb on
# a free display (1366 × 768), exports DISPLAY and sets xvfb_pid; the caller kills it.
start_private_xvfb() {
    local workdir=$1
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$workdir/display" \
        2>"$workdir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$workdir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$workdir/display" ]; then
        echo "Xvfb did not start" >&2
        cat "$workdir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$workdir/display")"
}
