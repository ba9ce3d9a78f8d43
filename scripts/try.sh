#!/usr/bin/env bash
# Installs only what building and running QPT needs, builds only the program
# (no tests, benchmarks or graphics window, in build-try/), and starts it in
# this terminal with COM1 connected to a simulated radio. Extra arguments go
# to qpt (a data file, say).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ "${QPT_SKIP_DEPS:-0}" = 1 ] || bash "$here/scripts/install-deps.sh"
QPT_TARGETS="qpt qpt_passwords" bash "$here/scripts/build.sh" "$here/build-try" \
  -DQPT_TESTS=OFF -DQPT_BENCH=OFF -DQPT_GRAPHICS=OFF
qpt="$here/build-try/src/qpt"
demo="$here/build-try/demo"
mkdir -p "$demo"
link="$demo/radio"
rm -f "$link"
"$qpt" simulate --link "$link" >"$demo/simulate.log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
[ -e "$link" ] || { echo "the simulated radio did not start:"; cat "$demo/simulate.log"; exit 1; }
cd "$demo"
# The demo keeps its own settings: COM1 is the simulated radio.
printf 'COMPORT = "COM1"\nCOM1DEVICE = "%s"\n' "$link" > RCF.INI
"$qpt" -t "$@"
