#!/usr/bin/env bash
# Installs the Debian packages QPT needs: to build and run it (.ci/packages),
# and with --test also those of the tests and checks (.ci/packages-test).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lists=("$here/.ci/packages")
[ "${1:-}" = --test ] && lists+=("$here/.ci/packages-test")
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
# shellcheck disable=SC2046
$sudo_cmd apt-get install -y -qq --no-install-recommends $(cat "${lists[@]}" | grep -v '^#') >/dev/null
