#!/usr/bin/env bash
# Press-to-sound latency through a sound server: a PulseAudio daemon of its own (as
# scripts/sound_server_check starts it), the window under Xvfb on SDL's pulseaudio driver, and
# desktop_server_latency_bench's presses timed to the sink's monitor, once for each buffer size
# asked for (frames; default 64 128 256), with the server's own account of the app's stream.
#
#   bench/desktop/server_latency.sh BUILD_DIR [PRESSES] [FRAMES...]
set -euo pipefail
build=$(realpath "$1")
presses=${2:-100}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
((${#sizes[@]} > 0)) || sizes=(64 128 256)
bench=$build/bench/desktop/desktop_server_latency_bench
[[ -x $bench ]] || { echo "build desktop_server_latency_bench in $build (PIANINO_BENCH=ON)" >&2; exit 2; }
if [[ -z ${SOUND_BENCH_DISPLAY:-} ]]; then
  SOUND_BENCH_DISPLAY=1 exec env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24" \
    "$0" "$build" "$presses" "${sizes[@]}"
fi

source "$(dirname "$0")/../../scripts/sound_server.sh"
work=$(mktemp -d)
trap 'stop_server; rm -rf "$work"' EXIT
sound_server_env "$work"
start_server || { echo "pulseaudio cannot start here: $(tail -1 "$server_log")" >&2; exit 1; }

for frames in "${sizes[@]}"; do
  echo "== --audio-buffer $frames"
  SDL_AUDIODRIVER=pulseaudio "$bench" "$presses" --data-dir "$work/data-$frames" \
    --app-data "$build/testing/loopback_app_data" --audio-buffer "$frames" >"$work/bench.log" 2>&1 &
  app=$!
  # The server's account of the app's stream, once it plays.
  sleep 4
  pactl list sink-inputs | grep -E "Buffer Latency|Sink Latency" | sed 's/^\s*/  server: /' || true
  wait "$app" || { cat "$work/bench.log" >&2; exit 1; }
  grep -A3 "^press to first sample" "$work/bench.log"
done
