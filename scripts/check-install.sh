#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and checks what a user
# gets: every file where Debian expects it, the installed program running
# and finding its installed help and password files, the manual page as man
# shows it, and bash completion. Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d /tmp/qpt-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
usr=$root$prefix
qpt=$usr/bin/qpt
for file in bin/qpt share/qpt/qpt.txt share/man/man1/qpt.1.gz \
            share/bash-completion/completions/qpt share/doc/qpt/fields.md; do
  [ -f "$usr/$file" ] || fail "$prefix/$file was not installed"
done
passwords=$(find "$root" -name qpt.passwd)
[ -n "$passwords" ] || fail "no password file was installed"
case $passwords in "$usr/bin/"*) fail "the password file went beside the program: $passwords";; esac

# The installed program, run from where it was installed.
cd "$root"
version=$("$qpt" --version) || fail "qpt --version failed"
[[ $version == "qpt "* ]] || fail "qpt --version said: $version"
# The label comes from the help file: found in share/qpt.
"$qpt" fields convChan_rxFreq | grep -q "Conventional Channel - Rx Frequency" ||
  fail "the installed program does not find its help file"
"$qpt" passwd list | grep -qF "$passwords" ||
  fail "the installed program does not use the installed password file $passwords"

# The manual page as man shows it: every command of the program has its part.
# Without man-db (not installed here) the test is skipped, saying so; CI,
# which installs it (.ci/packages-test), sets QPT_CI and fails instead.
if ! command -v man >/dev/null; then
  [ -n "${QPT_CI:-}" ] && fail "man is not installed (man-db, in .ci/packages-test)"
  echo "check-install: skipped the manual page: man is not installed (apt-get install man-db)"
  exit 77
fi
page=$(MANWIDTH=80 man -l -P cat "$usr/share/man/man1/qpt.1.gz" 2>&1) || fail "man -l: $page"
grep -q "^NAME" <<<"$page" || fail "the manual page has no NAME"
for c in $("$qpt" --help | awk '/^Commands:/ {l = 1; next} /^$/ {l = 0} l && /^  [a-z]/ {print $1}'); do
  grep -qE "^   $c\$" <<<"$page" || fail "the manual page has no part for qpt $c"
done

# Bash completion offers the commands.
completion=$(bash -c "source '$usr/share/bash-completion/completions/qpt'
  COMP_WORDS=('$qpt' se); COMP_CWORD=1; _qpt; echo \"\${COMPREPLY[*]}\"")
[[ $completion == *set* ]] || fail "completion of 'qpt se' gave: $completion"
echo "check-install: installed into $root$prefix and checked"
