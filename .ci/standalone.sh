# Shell helpers for scripts that run the built standalone application on an X display of
# their own (a private Xvfb, no window manager) with a home folder of their own. Sourced by
# scripts that `set -euo pipefail`; every process started here is stopped by its id when
# the script exits.
#
#   TOLM_BUILD   the build folder (default build)

tolm_build="${TOLM_BUILD:-build}"
tolm_standalone="$tolm_build/TolmTorve_artefacts/RelWithDebInfo/Standalone/TOLM TORVE"
tolm_jack_probe="$tolm_build/tests/app/tolm_jack_probe"
tolm_started=()

# The last started goes first: the application before the servers it uses.
tolm_cleanup() {
    while [ ${#tolm_started[@]} -gt 0 ]; do
        tolm_stop "${tolm_started[-1]}"
    done
}
trap tolm_cleanup EXIT

# Forgets a process this script started once it has been waited for: its id may be given
# to another process.
tolm_forget() {
    local pid kept=()
    for pid in "${tolm_started[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    tolm_started=("${kept[@]}")
}

# Stops one process this script started, by its id, and waits for it.
tolm_stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    tolm_forget "$1"
}

# tolm_start_display WIDTH HEIGHT: a private Xvfb of that screen size; exports DISPLAY.
tolm_start_display() {
    local n
    for n in $(seq 400 600); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${1}x${2}x24" -nolisten tcp >/dev/null 2>&1 &
        local pid=$!
        local _
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            [ -e "/tmp/.X11-unix/X$n" ] && [ "$(cat "/tmp/.X$n-lock" 2>/dev/null | tr -d ' ')" = "$pid" ] && {
                tolm_started+=("$pid")
                tolm_display_pid=$pid
                export DISPLAY=":$n"
                return 0
            }
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
    done
    echo "no Xvfb could be started" >&2
    return 1
}

# tolm_write_settings FILE KEY=VALUE...: a property file as JUCE writes one (XML); a
# value that is XML is stored as the key's child element.
tolm_write_settings() {
    local file=$1 pair key value
    shift
    mkdir -p "$(dirname "$file")"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo
        echo '<PROPERTIES>'
        for pair in "$@"; do
            key=${pair%%=*}
            value=${pair#*=}
            if [ "${value:0:1}" = "<" ]; then
                echo "  <VALUE name=\"$key\">$value</VALUE>"
            else
                echo "  <VALUE name=\"$key\" val=\"$value\"/>"
            fi
        done
        echo '</PROPERTIES>'
    } > "$file"
}

# tolm_view_settings HOME KEY=VALUE...: the editor's view settings file.
tolm_view_settings() {
    local home=$1
    shift
    tolm_write_settings "$home/.config/Marrowfen/TOLM VORLANIX.settings" "$@"
}

# tolm_app_settings HOME KEY=VALUE...: the standalone application's own settings file.
tolm_app_settings() {
    local home=$1
    shift
    tolm_write_settings "$home/.config/TOLM VORLANIX.settings" "$@"
}

# tolm_start_app HOME LOG [VARIABLE=VALUE...]: the standalone application with that home
# folder and the display; sets tolm_app_pid. Called in the script's own shell (not in a
# $(...) subshell), so that the exit trap knows the process.
tolm_start_app() {
    local home=$1 log=$2
    shift 2
    env -u XDG_CONFIG_HOME HOME="$home" "$@" "$tolm_standalone" >"$log" 2>&1 &
    tolm_app_pid=$!
    tolm_started+=("$tolm_app_pid")
}

# tolm_window_id: the id of the viewable top-level window titled "TOLM TORVE", or nothing.
# (JUCE stores the title as UTF8_STRING, which `xwininfo -name` does not match; the tree
# lists it all the same.)
tolm_window_id() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk '/"TOLM TORVE":/ { print $1 }'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            echo "$id"
            return 0
        fi
    done
}

# tolm_window_geometry ID: "X Y WIDTH HEIGHT" of a window on the screen.
tolm_window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 }
        /^ *Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# tolm_wait_for_window: waits (at most 60 s) until the application's window shows and
# two looks 300 ms apart find it in the same place at the same size; sets tolm_window.
tolm_wait_for_window() {
    local _ geometry previous=""
    tolm_window=""
    for _ in $(seq 200); do
        kill -0 "$tolm_app_pid" 2>/dev/null || { echo "the application ended" >&2; return 1; }
        tolm_window=$(tolm_window_id)
        if [ -n "$tolm_window" ]; then
            geometry=$(tolm_window_geometry "$tolm_window")
            [ "$geometry" = "$previous" ] && return 0
            previous=$geometry
        fi
        sleep 0.3
    done
    echo "no window came to rest" >&2
    return 1
}
