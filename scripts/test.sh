#!/usr/bin/env bash
# Installs everything the tests need, builds everything, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ "${QPT_SKIP_DEPS:-0}" = 1 ] || bash "$here/scripts/install-deps.sh" --test
bash "$here/scripts/build.sh" "$here/build" -DQPT_TESTS=ON -DQPT_BENCH=ON -DQPT_GRAPHICS=ON
# Most tests wait on a radio's pace or a screen: twice as many as cores keep them busy.
ctest --test-dir "$here/build" --output-on-failure -j "$(( $(nproc) * 2 ))"
