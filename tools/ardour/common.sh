# Shared by try-realtime, try-editor and try-reopen. Sourced; expects $here (this folder).
#
# Ardour 7's headless interpreter (ardour7-lua) never lists VST3 plug-ins (it
# does not refresh its plug-in manager), so the scripts drive the GUI under
# a private Xvfb: the session is made headless, the GUI opens it, and a Lua
# file is run through the GUI's scripting window.

ardour_lib=/usr/lib/ardour7

# Stops with the Debian packages to install when a tool is missing.
need_tools() {
    local missing=() tool
    declare -A package=([ardour]=ardour [ardour7-lua]=ardour [Xvfb]=xvfb [xdotool]=xdotool
        [xwininfo]=x11-utils [xprop]=x11-utils [openbox]=openbox [import]=imagemagick [convert]=imagemagick [chrt]=util-linux [nm]=binutils)
    for tool in "$@"; do command -v "$tool" > /dev/null || missing+=("${package[$tool]}"); done
    [ ${#missing[@]} -eq 0 ] || { echo "missing tools: apt-get install ${missing[*]}" >&2; exit 2; }
}

# A private home (args: bundle, buffer size) with Ardour's config (the Dummy
# backend started at once at that size, no first-run wizard), the cycle
# probe and the plug-in bundle, scanned.
make_home() {
    local bundle=$1
    [ -d "$bundle" ] || { echo "no bundle at $bundle" >&2; exit 2; }
    work=$(mktemp -d /tmp/ondrix-ardour.XXXXXX)
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME/ardour7/scripts"
    sed "s/@BUFFER@/$2/" "$here/config.xml" > "$XDG_CONFIG_HOME/ardour7/config"
    touch "$XDG_CONFIG_HOME/ardour7/.a7"
    cp "$here/cycle-probe.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
    cp -r "$bundle" "$HOME/.vst3/"
    # The scanner stamps its cache with whole seconds and Ardour takes a cache
    # older than the module as stale: give the copy a whole-second time.
    find "$HOME/.vst3" -exec touch -d "@$(($(date +%s) - 2))" {} +
    # Ardour only loads VST3 plug-ins its external scanner has indexed.
    LD_LIBRARY_PATH=$ardour_lib "$ardour_lib/ardour-vst3-scanner" -f -q "$HOME/.vst3/$(basename "$bundle")" \
        || { echo "Ardour's VST3 scanner rejected the bundle" >&2; rm -rf "$work"; exit 1; }
}

# An empty session with one stereo track named Ondrix, at $work/session.
make_session() {
    ardour7-lua "$here/make-session.lua" "$work/session" session > "$work/make-session.log" 2>&1 || true
    grep -q '^session:' "$work/make-session.log" || { cat "$work/make-session.log" >&2; exit 1; }
}

# Starts Xvfb and the Ardour GUI on the session; sets DISPLAY, $xvfb, $ardour, $main.
# With WM=openbox, openbox manages the windows (title bars, focus), as on a
# user's desktop; sets $wm.
start_gui() {
    local i
    # XVFB_OPTIONS adds the server's options: "-extension GLX" gives a display
    # without OpenGL, as some remote desktops are.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp ${XVFB_OPTIONS:-} 3>"$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for ((i = 0; i < 100; i++)); do [ -s "$work/display" ] && break; sleep 0.2; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(cat "$work/display")
    [ "${WM:-}" != openbox ] || start_openbox
    ardour "$work/session/session.ardour" > "$work/ardour.log" 2>&1 &
    ardour=$! # the wrapper script execs Ardour itself
    main=$(wait_window "^session - Ardour$" 120) || { echo "Ardour's main window did not appear" >&2; exit 1; }
    sleep 5 # let the session finish loading and the engine settle
}

# Openbox with its default settings (click to focus, new windows focused,
# close button at the right of the title bar); ready once it has claimed the
# screen.
start_openbox() {
    local i
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm=$!
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.2
    done
    echo "openbox did not start" >&2
    exit 1
}

stop_gui() {
    local i
    if [ -n "${ardour:-}" ]; then
        kill "$ardour" 2>/dev/null || true
        for ((i = 0; i < 25; i++)); do kill -0 "$ardour" 2>/dev/null || break; sleep 0.2; done
        kill -9 "$ardour" 2>/dev/null || true
    fi
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# True while Ardour runs (a process that ended but is not yet reaped is a zombie).
ardour_alive() {
    local stat
    stat=$(cat "/proc/$ardour/stat" 2>/dev/null) || return 1
    [ "$(echo "${stat##*) }" | cut -d' ' -f1)" != Z ]
}

# Busy processes at ordinary priority, one per core, as a loaded machine runs
# them beside the host. BUSY=1 turns them on; start_busy starts them and
# stop_busy ends them; busy_report prints how many still run and the cores
# they had on average.
busy=()
start_busy() {
    local i
    [ "${BUSY:-0}" = 1 ] || return 0
    busy_started=$EPOCHREALTIME
    for ((i = 0; i < $(nproc); i++)); do
        sh -c 'while :; do :; done' &
        busy+=($!)
    done
}
stop_busy() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
}
busy_report() {
    local pid alive=0 ticks=0 stat
    for pid in "${busy[@]}"; do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        alive=$((alive + 1))
        ticks=$((ticks + $(echo "${stat##*) }" | awk '{ print $12 + $13 }')))
    done
    [ ${#busy[@]} -gt 0 ] || return 0
    awk -v n=${#busy[@]} -v alive=$alive -v ticks=$ticks -v hz="$(getconf CLK_TCK)" \
        -v span="$(awk -v a="$busy_started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')" \
        'BEGIN { printf "busy: %d processes (one per core, ordinary priority), %d still running, %.2f cores of CPU on average over %.0f s\n", n, alive, ticks / hz / span, span }'
}

# Counts calls of a function of the plug-in's binary with a kernel uprobe, where
# tracefs can be had (root). start_counting SYMBOL; counted prints the count.
tracing=/sys/kernel/tracing
start_counting() {
    local so address
    so=$(find "$HOME/.vst3" -name '*.so' | head -1)
    address=$(nm "$so" 2>/dev/null | awk -v s="$1" '$3 == s { print $1 }' | head -1)
    [ -f $tracing/uprobe_events ] || mount -t tracefs nodev $tracing 2>/dev/null || return 0
    [ -n "$address" ] && [ -w $tracing/uprobe_events ] || return 0
    ln -s "$so" "$work/plugin.so" # uprobe_events splits its lines at spaces
    counter=ondrix_ardour/call_$$
    echo "p:$counter $work/plugin.so:0x$address" >> $tracing/uprobe_events || return 0
    echo 1 > $tracing/events/$counter/enable
}

counted() {
    [ -n "${counter:-}" ] || { echo "unknown (no uprobes)"; return; }
    awk -v p="${counter#*/}" '$2 == p { print $3 }' $tracing/uprobe_profile
}

stop_counting() {
    [ -n "${counter:-}" ] || return 0
    echo 0 > $tracing/events/$counter/enable || true
    echo "-:$counter" >> $tracing/uprobe_events || true
    counter=
}

# Prints the id of the first visible window whose name matches, waiting up to $2 s.
wait_window() {
    local i
    for ((i = 0; i < $2 * 5; i++)); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
        sleep 0.2
    done
    return 1
}

# Runs a Lua file in the GUI's scripting window (Window > Scripting; the GUI
# Lua sandbox has no dofile, so the line typed loads the file itself).
# A window left open by an earlier call is used again (its menu item would
# hide it).
run_gui_lua() {
    local try
    if [ -z "${lua_window:-}" ] || ! xwininfo -id "$lua_window" 2>/dev/null | grep -q IsViewable; then
        for try in 1 2 3; do
            xdotool mousemove --window "$main" 299 12 click 1 # the Window menu
            sleep 2
            xdotool mousemove --window "$main" 322 422 click 1 # its Scripting item
            lua_window=$(wait_window "^session - Lua - Ardour$" 10) && break
            xdotool key Escape
        done
    fi
    [ -n "$lua_window" ] || { echo "no scripting window" >&2; exit 1; }
    xdotool mousemove --window "$lua_window" 300 200 click 1 key ctrl+a
    xdotool type --delay 10 "load(io.open(\"$1\"):read(\"a\"))()"
    xdotool mousemove --window "$lua_window" 18 347 click 1
    xdotool windowmove "$lua_window" 1270 590
}

# Positions in Ardour 7.3's main window at its default size on a 1920x1080
# screen: the Mix button, and the first processor of the first mixer strip.
mix_button=(1327 72)
first_processor=(330 207)

# Shows or hides the window of a processor in the mixer strip, as a double
# click on it does (args: its position, by default the first processor's).
toggle_editor() {
    xdotool mousemove --window "$main" "${1:-${first_processor[0]}}" "${2:-${first_processor[1]}}" \
        click --repeat 2 --delay 80 1
}

# Lifts the Dummy backend's engine thread and the graph workers to
# SCHED_FIFO, as a real-time driver would run them.
lift_process_threads() {
    local task
    for task in /proc/$1/task/*; do
        case $(cat "$task/comm") in
            audioengine) chrt -f -p 79 "${task##*/}" >/dev/null ;;
            RT-*)        chrt -f -p 77 "${task##*/}" >/dev/null ;;
        esac
    done
}

# Prints "name ticks" for the process $1 (name "total") and each of its threads.
cpu_ticks() {
    local stat task
    stat=$(cat "/proc/$1/stat") && echo "total ${stat##*) }" | awk '{ print $1, $13 + $14 }'
    for task in /proc/$1/task/*; do
        stat=$(cat "$task/stat" 2>/dev/null) || continue
        echo "$(cat "$task/comm" 2>/dev/null | tr ' ' '_') ${stat##*) }" | awk '{ print $1, $13 + $14 }'
    done
}

# Measures the CPU of Ardour and of the X server over $2 seconds; prints one
# line labelled $1, in cores, with Ardour's busiest kinds of thread (numbered
# threads of one kind, such as llvmpipe-0..7, added up).
measure_cpu() {
    local label=$1 seconds=$2 hz
    hz=$(getconf CLK_TCK)
    cpu_ticks "$ardour" > "$work/cpu.a"; cpu_ticks "$xvfb" > "$work/xcpu.a"
    sleep "$seconds"
    cpu_ticks "$ardour" > "$work/cpu.b"; cpu_ticks "$xvfb" > "$work/xcpu.b"
    awk -v label="$label" -v span=$((seconds * hz)) '
        FILENAME ~ /xcpu.a$/ && $1 == "total" { x0 = $2; next }
        FILENAME ~ /xcpu.b$/ && $1 == "total" { x1 = $2; next }
        FILENAME ~ /xcpu/ { next }
        FILENAME ~ /cpu.a$/ { if ($1 == "total") t0 = $2; else { kind = $1; sub(/[-_]?[0-9]+$/, "", kind); a[kind] += $2 }; next }
        FILENAME ~ /cpu.b$/ { if ($1 == "total") t1 = $2; else { kind = $1; sub(/[-_]?[0-9]+$/, "", kind); b[kind] += $2 }; next }
        END {
            printf "%-8s Ardour %5.2f cores, X server %5.2f cores; busiest threads:", label, (t1 - t0) / span, (x1 - x0) / span
            n = 0
            for (k in b) { d[k] = b[k] - a[k] }
            while (n < 4) {
                best = ""; for (k in d) if (best == "" || d[k] > d[best]) best = k
                if (best == "" || d[best] <= 0) break
                printf " %s %.2f", best, d[best] / span; delete d[best]; n++
            }
            print ""
        }' "$work/cpu.a" "$work/cpu.b" "$work/xcpu.a" "$work/xcpu.b"
}

# Clicks the close button in openbox's title bar of a window, as a user does
# (openbox then asks the window to close with WM_DELETE_WINDOW). Openbox
# draws each part of the frame as a window of its own: the title bar is the
# frame's child as wide as the window and at most 40 pixels high, and its
# close button the rightmost visible button on it (square, unlike the
# corner grips). Fails when there is none.
click_close_button() {
    local frame bar button
    frame=$(xwininfo -id "$1" -tree 2>/dev/null | awk '/Parent window id:/ { print $4 }')
    [ -n "$frame" ] || return 1
    bar=$(xwininfo -id "$frame" -tree 2>/dev/null | awk -v w="$(xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { print $2 }')" '
        /^     0x/ { split($(NF - 1), g, /[x+]/); if (g[1] == w && g[2] <= 40 && g[4] <= 4) { print $1; exit } }')
    [ -n "$bar" ] || return 1
    button=$(xwininfo -id "$bar" -children 2>/dev/null | awk '/^     0x/ { split($(NF - 1), g, /[x+]/); if (g[1] == g[2] && g[1] >= 8 && g[1] <= 30) print g[3], $1 }' |
        sort -rn | while read -r _ id; do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; break; }; done)
    [ -n "$button" ] || return 1
    xdotool mousemove --window "$button" 5 5 click 1
}

# Prints "tid kind count" for each thread of the process $1: its context
# switches, voluntary and involuntary (each a wake-up of the thread), with
# numbered threads of one kind (llvmpipe-0..7) under one name.
switch_counts() {
    local task
    for task in /proc/$1/task/*; do
        awk -v tid="${task##*/}" '/^Name:/ { name = $0; sub(/^Name:[ \t]*/, "", name); gsub(/ /, "_", name); sub(/[-_]?[0-9]+$/, "", name) }
            /_ctxt_switches:/ { n += $2 } END { if (name != "") print tid, name, n }' "$task/status" 2>/dev/null
    done
}

# Measures the wake-ups of Ardour's threads over $2 seconds; prints one line
# labelled $1 with the rate per second, the rate without the process threads
# (audioengine, RT-*: they wake with every cycle, whatever the GUI does, and
# their count follows the machine's load) and the kinds of thread that woke
# most; sets $wakeups and $gui_wakeups to the two rates. A thread started
# meanwhile counts from its start; one ended meanwhile is left out.
measure_wakeups() {
    local label=$1 seconds=$2
    switch_counts "$ardour" > "$work/switches.a"
    sleep "$seconds"
    switch_counts "$ardour" > "$work/switches.b"
    awk -v label="$label" -v span="$seconds" '
        FNR == NR { before[$1] = $3; next }
        { d = $3 - before[$1]; total += d; kind[$2] += d; if ($2 != "audioengine" && $2 !~ /^RT-/) gui += d }
        END {
            printf "  %-9s Ardour wakes up %d times a second, %d without the process threads; most:", label, total / span, gui / span
            for (n = 0; n < 6; n++) {
                best = ""; for (k in kind) if (best == "" || kind[k] > kind[best]) best = k
                if (best == "" || kind[best] < span) break
                printf " %s %d", best, kind[best] / span; delete kind[best]
            }
            print ""
        }' "$work/switches.a" "$work/switches.b" > "$work/wakeups.txt"
    cat "$work/wakeups.txt"
    wakeups=$(awk '{ print $5 }' "$work/wakeups.txt")
    gui_wakeups=$(awk '{ print $9 }' "$work/wakeups.txt")
}
