#!/usr/bin/env bash
# Starts BOSKEL in the window host under a virtual X server and reports:
#   - the time from start to the first presented frame (the title picture),
#   - the CPU used while it waits at the menu for 10 seconds,
#   - its peak memory.
# Run by hand after a build (./run.sh or ./test.sh); the tests never time anything.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/bin/boskel
[ -x "$program" ] || { echo "build first: $program is missing" >&2; exit 2; }
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwd >/dev/null || need+=(x11-apps)
if ((${#need[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

blank=$(xwd -root -silent | md5sum)
start=$(date +%s%N)
"$program" &
pid=$!
# The first frame is the title picture: the root window stops being blank.
while [ "$(xwd -root -silent | md5sum)" = "$blank" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
done
first_frame_ms=$(( ($(date +%s%N) - start) / 1000000 ))

# The title melody lasts about 6.6 s; then the menu waits for a key.
sleep 8
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
idle_cpu=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")

echo "first frame after start: ${first_frame_ms} ms (goal: within 100 ms; includes the screenshot poll)"
echo "CPU while waiting at the menu: ${idle_cpu}% of one core over 10 s (goal: close to zero)"
echo "peak memory: $((peak_kb / 1024)) MiB (${peak_kb} KiB)"
