#!/usr/bin/env bash
# What the open editor costs: the standalone application on JACK's dummy driver at 48 kHz,
# its input unmuted, with tolm_jack_probe playing a 440 Hz sine through it, on a private
# Xvfb. From 3 s after the sine starts, the main thread's (the message thread's) user and
# system time is read from /proc/<pid>/task/<pid>/stat over 10 s, as a percentage of one
# core; each figure is the median of three runs, each run a fresh start. Xvfb is not
# counted: JUCE draws in the application's own process. Three set-ups:
#
#   default   the default skin (NOCHE) at 100 %, the drawing at 30 FPS   budget 12 %
#   STILL     the same, the drawing still (animaRate 2), nothing moving  budget 3 %
#   175 %     the default skin at 175 %, 30 FPS                          (reported)
#
# Exits non-zero when a budget is not met.
#
#   TOLM_BUILD   the build folder with the standalone and the probe (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/standalone.sh

work=$(mktemp -d)
trap 'tolm_cleanup; rm -rf "$work"' EXIT

[ -x "$tolm_standalone" ] && [ -x "$tolm_jack_probe" ] || { echo "build the application and the probe first (make build)" >&2; exit 1; }

tolm_start_display 1920 1700

server="tolmbench$$"
JACK_NO_AUDIO_RESERVATION=1 jackd --no-realtime -n "$server" -d dummy -r 48000 -p 256 -C 2 -P 2 >"$work/jackd.log" 2>&1 &
tolm_started+=("$!")
jack_wait -s "$server" -w -t 20 >/dev/null 2>&1 || { cat "$work/jackd.log" >&2; exit 1; }

ticks_per_second=$(getconf CLK_TCK)

# Sets ticks to the user plus system time of the application's main thread, in clock
# ticks. The command name in parentheses may hold blanks, so the fields are counted after
# it. Fails, with what the application printed, when it has ended.
main_thread_ticks() {
    local stat status=0
    if ! stat=$(cat "/proc/$tolm_app_pid/task/$tolm_app_pid/stat" 2>/dev/null); then
        wait "$tolm_app_pid" || status=$?
        tolm_forget "$tolm_app_pid"
        echo "the application ended during the measurement (status $status):" >&2
        cat "$work/app.log" >&2
        return 1
    fi
    ticks=$(sed 's/.*) //' <<< "$stat" | awk '{ print $12 + $13 }')
}

# measure SCALE ANIMARATE: one run; sets measured to the main thread's share of one core
# in %.
measure() {
    local home="$work/home-$RANDOM$RANDOM"
    tolm_view_settings "$home" "scale=$1" "animaRate=$2"
    tolm_app_settings "$home" "shouldMuteInput=0" \
        "audioSetup=<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\" audioDeviceRate=\"48000.0\" audioDeviceBufferSize=\"256\"/>"

    tolm_start_app "$home" "$work/app.log" JACK_DEFAULT_SERVER="$server"
    tolm_wait_for_window || { cat "$work/app.log" >&2; return 1; }

    # The probe prints the sample rate once it plays into the application and records it.
    JACK_DEFAULT_SERVER="$server" "$tolm_jack_probe" "TOLM TORVE" 14 440 "$work/recording.f32" >"$work/probe.log" 2>&1 &
    local probe=$!
    tolm_started+=("$probe")
    local _
    for _ in $(seq 300); do
        [ -s "$work/probe.log" ] && break
        sleep 0.1
    done
    [ "$(head -n 1 "$work/probe.log")" = 48000 ] || { cat "$work/probe.log" "$work/app.log" >&2; return 1; }

    sleep 3
    local before
    main_thread_ticks
    before=$ticks
    sleep 10
    main_thread_ticks

    # The whole recording came back: the sine went through the application all along.
    local recorded=0
    wait "$probe" && recorded=1
    tolm_forget "$probe"
    tolm_stop "$tolm_app_pid"
    [ $recorded = 1 ] || { echo "the probe did not get its recording back" >&2; cat "$work/probe.log" >&2; return 1; }

    measured=$(awk -v t=$((ticks - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }')
}

# figure NAME SCALE ANIMARATE BUDGET: the median of three runs, against the budget (none: -).
over=0
figure() {
    local runs=() run
    for run in 1 2 3; do
        measure "$2" "$3"
        runs+=("$measured")
    done
    local median
    median=$(printf '%s\n' "${runs[@]}" | sort -g | sed -n 2p)
    local verdict=""
    if [ "$4" != "-" ]; then
        if awk -v m="$median" -v b="$4" 'BEGIN { exit !(m <= b) }'; then
            verdict="  within its budget of $4 %"
        else
            verdict="  OVER its budget of $4 %"
            over=1
        fi
    fi
    printf '%-34s %5s %% of one core  (runs %s)%s\n' "$1" "$median" "${runs[*]}" "$verdict"
}

echo "The editor's cost: the main thread of the standalone application, median of three runs"
echo "($(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(date -u +%Y-%m-%d))"
figure "NOCHE, 100 %, 30 FPS" 1.0 0 12
figure "NOCHE, 100 %, STILL" 1.0 2 3
figure "NOCHE, 175 %, 30 FPS" 1.75 0 -
exit $over
