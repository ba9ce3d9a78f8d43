#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. The order
# is the build's: a layer may include only itself and the layers before it.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
layers=(platform state settings fields rules codec radiodb datafile access help sim
        toolkit forms link utility shell cli)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  [ -n "${rank[$own]:-}" ] || continue
  while IFS= read -r inc; do
    to=${inc%%/*}
    [ -n "${rank[$to]:-}" ] || continue
    if (( rank[$to] > rank[$own] )); then
      echo "$rel includes $inc: $to is above $own"; bad=1
    fi
    # The unit and the network rules share only what rules/common holds.
    case "$rel:$inc" in
      rules/unit/*:rules/network/*|rules/network/*:rules/unit/*)
        echo "$rel includes $inc: unit and network rules meet only in rules/common"; bad=1;;
    esac
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.cpp' -print0 -o -name '*.h' -print0)
exit $bad
