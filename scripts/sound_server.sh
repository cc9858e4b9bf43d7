# Sourced by scripts/sound_server_check and bench/desktop/server_latency.sh: a PulseAudio daemon
# of their own, two null sinks at 48 kHz (which SDL lists by their names), in a private runtime folder, with no autospawn, so that
# the app and the tools find this daemon and nothing of the user's own server or settings.
#   sound_server_env WORK    the environment, in the folder WORK
#   start_server             starts the daemon ($server), $sink the default sink and its monitor
#                            the default source; fails when pulseaudio cannot start here
#   stop_server

rate=48000
sink=pianino_check
other=pianino_other
server=

sound_server_env() {
  mkdir -m 700 -p "$1/run" "$1/home"
  export XDG_RUNTIME_DIR=$1/run HOME=$1/home PULSE_CLIENTCONFIG=$1/client.conf
  unset PULSE_SERVER PULSE_SINK PULSE_SOURCE
  echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
  server_log=$1/server.log
}

start_server() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit=no \
    -L module-native-protocol-unix \
    -L "module-null-sink sink_name=$sink rate=$rate sink_properties=device.description=$sink" \
    -L "module-null-sink sink_name=$other rate=$rate sink_properties=device.description=$other" \
    >>"$server_log" 2>&1 &
  server=$!
  for _ in $(seq 50); do
    pactl set-default-sink $sink >/dev/null 2>&1 && pactl set-default-source $sink.monitor &&
      return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

stop_server() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null && wait "$server" || true
  fi
  server=
}
