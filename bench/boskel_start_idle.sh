#!/usr/bin/env bash
# Starts BOSKEL in the window host under a virtual X server and reports:
#   - the time from start to its window's map and to the first presented frame (the title
#     picture), watched through the X server by bench/first_frame.cpp,
#   - the CPU it uses and how often its threads wake while it waits at the menu for 10 seconds,
#   - its peak memory,
#   - how soon a melody's first samples reach the audio device after PlayMelody
#     (bench/melody_latency.cpp, on SDL_AUDIODRIVER: dummy unless set).
# Run by hand after a build (./run.sh or ./test.sh); the tests never time anything.
# Needs, and installs with apt-get when missing: xvfb (the X server) and libx11-dev (to build the
# frame watcher, which is not part of the build).
set -euo pipefail
cd "$(dirname "$0")/.."

# BOSKEL_PROGRAM may name another build of the program, to compare.
program=${BOSKEL_PROGRAM:-build/bin/boskel}
latency=build/bin/melody_latency
for built in "$program" "$latency"; do
  [ -x "$built" ] || { echo "build first: $built is missing" >&2; exit 2; }
done
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[ -e /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
if ((${#need[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
watcher=build/bench/first_frame
mkdir -p build/bench
if [ ! -x "$watcher" ] || [ bench/first_frame.cpp -nt "$watcher" ]; then
  g++ -O2 -std=c++20 -Wall -Wextra bench/first_frame.cpp -o "$watcher" -lX11
fi

work=$(mktemp -d)
xvfb="" tool="" pid=""
finish() {
  # The program first, while its X server still runs; the server after it.
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$tool" ] && wait "$tool" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# A black root: a new window shows what lies beneath it until it draws.
display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

"$watcher" "$program" >"$work/frame" &
tool=$!
for _ in $(seq 200); do
  [ -s "$work/frame" ] && break
  kill -0 "$tool" 2>/dev/null || { echo "the program ended or showed nothing" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/frame" ] || { echo "no first frame within 10 s" >&2; exit 1; }
read -r pid_field mapped_field frame_field poll_field <"$work/frame"
pid=${pid_field#pid=}

# The title melody lasts about 6.6 s; then the menu waits for a key.
sleep 8
# Per thread: context switches (each a wakeup or a preemption) and nanoseconds on a CPU.
sample() {
  for task in /proc/"$pid"/task/*; do
    awk -v t="${task##*/}" '/^(non)?voluntary_ctxt_switches/ {n += $2} END {printf "%s %d ", t, n}' \
      "$task/status"
    awk '{print $1}' "$task/schedstat"
  done 2>/dev/null
}
sample >"$work/before"
sleep 10
sample >"$work/after"
threads=$(wc -l <"$work/after")
read -r wakeups cpu_ns < <(awk 'NR == FNR {s[$1] = $2; c[$1] = $3; next}
  {w += $2 - s[$1]; n += $3 - c[$1]} END {print w, n}' "$work/before" "$work/after")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")

kill "$pid"
status=0
wait "$tool" || status=$?
tool="" pid=""

echo "window mapped after start: ${mapped_field#mapped_ms=} ms"
echo "first frame after start: ${frame_field#first_frame_ms=} ms (goal: within 100 ms;" \
  "one poll of the X server costs ${poll_field#poll_us=} us)"
awk -v w="$wakeups" -v ns="$cpu_ns" -v t="$threads" 'BEGIN {
  printf "waiting at the menu for 10 s: %.1f wakeups a second over %d threads (goal: at most 5),", w / 10, t
  printf " %.3f%% of one core (goal: under 0.1%%)\n", ns / 1e9 / 10 * 100 }'
echo "peak memory: $((peak_kb / 1024)) MiB (${peak_kb} KiB)"
echo "the program ended on SIGTERM with status $status (0: it shut down cleanly)"
"$latency"
