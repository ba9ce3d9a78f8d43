#!/usr/bin/env bash
# Makes the .deb of a build (cpack) and checks it without installing it on
# this machine: its files, that dpkg installs it into a scratch root, that its
# Depends name the package of every shared library the program loads, that
# apt can resolve them, and that the program installed there runs and finds
# its files there.
# Usage: scripts/check-deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "check-deb: $*" >&2; exit 1; }
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/qpt_*.deb | head -n 1)
root=$(mktemp -d /tmp/qpt-deb-XXXXXX)
trap 'rm -rf "$root"' EXIT

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/qpt ./usr/share/qpt/qpt.txt ./etc/qpt/qpt.passwd \
            ./usr/share/man/man1/qpt.1.gz ./usr/share/bash-completion/completions/qpt; do
  grep -qxF "$file" <<<"$files" || fail "$deb lacks $file"
done

depends=$(dpkg-deb -f "$deb" Depends)
# The package names of Depends, one a line.
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
# Installed by dpkg into a root of its own (an empty package database;
# the dependencies are this machine's, checked below): dpkg takes the
# package and keeps the password file as a conffile.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg cannot install $deb: $(dpkg --root="$root" --force-depends -i "$deb" 2>&1 | tail -n 3)"
dpkg-query --root="$root" -W -f='${Conffiles}\n' qpt | grep -q "^ /etc/qpt/qpt.passwd " ||
  fail "/etc/qpt/qpt.passwd is no conffile"
# Every library the program itself needs comes from a package the .deb
# depends on (what those libraries need, their packages declare).
needed=$(readelf -d "$root/usr/bin/qpt" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
while read -r lib; do
  owner=""
  for path in "$lib" "$(readlink -f "$lib")" "/usr$lib" "${lib#/usr}"; do
    owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || fail "no package holds $lib"
  grep -qxF "$owner" <<<"$names" || fail "Depends lacks $owner (for $lib): $depends"
done < <(ldd "$root/usr/bin/qpt" | awk 'NR == FNR {want[$1]; next} ($1 in want) && /=> \// {print $3}' \
           <(printf '%s\n' "$needed") -)
apt-get install -s "$deb" >/dev/null || fail "apt cannot resolve the dependencies: $depends"

cd "$root"
"$root/usr/bin/qpt" --version | grep -q "^qpt " || fail "the installed qpt does not run"
"$root/usr/bin/qpt" fields qSize | grep -q "Call Queue Size" ||
  fail "the installed qpt does not find its help file"
echo "check-deb: $(basename "$deb"): Depends: $depends"
