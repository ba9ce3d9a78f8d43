#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ "${QPT_SKIP_DEPS:-0}" = 1 ] || bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build"
ctest --test-dir "$here/build" --output-on-failure -j "$(nproc)"
