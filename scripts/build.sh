#!/usr/bin/env bash
# Configures and builds QPT. Usage: scripts/build.sh [BUILD_DIR] [extra cmake args...]
# The install prefix is /usr, as the Debian package has it. QPT_TARGETS, when
# set, names the targets to build instead of all.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build}
shift || true
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" ${QPT_TARGETS:+--target $QPT_TARGETS}
