# Sourced by the scripts here: start_xvfb WORKDIR starts a virtual X server on a free
# display, waits until it takes clients, exports DISPLAY and sets xvfb_pid.
start_xvfb() {
    local work=$1 display=
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        display=$(cat "$work/display")
        if [[ -n $display ]] && DISPLAY=:$display xdotool getdisplaygeometry >/dev/null 2>&1; then
            export DISPLAY=:$display
            return 0
        fi
        sleep 0.1
    done
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
}
