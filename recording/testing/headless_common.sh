# Sourced by the headless checks of the recordings, with the build folder as its argument:
# $pianino, the app of that build, a $work folder removed at the exit, and fail.
set -euo pipefail

build=${1:-build}
pianino=$build/app/pianino
if [[ ! -x $pianino ]]; then
  echo "build the pianino and sample_banks targets in $build first" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
