#!/usr/bin/env bash
# make-man.sh QPT OUT HELPFILE PASSWORDFILE
# Writes the manual page qpt(1) to OUT from the program's own texts: qpt
# --help, qpt help COMMAND for every command it lists, and qpt --version;
# HELPFILE and PASSWORDFILE are where the install puts those files.
set -euo pipefail
qpt=$1 out=$2 helpfile=$3 passwords=$4
# Text for roff: backslashes kept, a leading dot or quote made plain, minus
# signs kept as such (option names are typed as they are shown).
plain() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/" -e 's/-/\\-/g'; }
version=$("$qpt" --version | head -n 1)
help=$("$qpt" --help)
commands=$(printf '%s\n' "$help" | awk '/^Commands:/ {in_list = 1; next}
                                       /^$/ {in_list = 0}
                                       in_list && /^  [a-z]/ {print $1}')
{
  printf '.TH QPT 1 "" "%s" "User Commands"\n' "$version"
  printf '.SH NAME\nqpt \\- service tool for the Q7310 trunked mobile radio\n'
  printf '.SH SYNOPSIS\n'
  printf '.B qpt\n[\\fB\\-t\\fR] [\\fIFILE\\fR]\n.br\n'
  printf '.B qpt\n\\fICOMMAND\\fR [\\fIARGS\\fR...]\n.br\n'
  printf '.B qpt help\n\\fICOMMAND\\fR\n.br\n'
  printf '.B qpt\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n'
  printf '.SH DESCRIPTION\n'
  printf 'A technician connects a Q7310 radio to a serial port and uses QPT to read\n'
  printf 'its configuration, edit it in forms that check every value, save and load\n'
  printf 'data files, and program the radio.\n'
  printf 'Without a command QPT runs interactively, in a graphics window when one\n'
  printf 'opens and in the terminal otherwise; the batch commands below do the same\n'
  printf 'work from scripts.\n'
  printf '.PP\n.nf\n'
  printf '%s\n' "$help" | plain
  printf '.fi\n.SH COMMANDS\n'
  for c in $commands; do
    printf '.SS %s\n.nf\n' "$c"
    "$qpt" help "$c" | plain
    printf '.fi\n'
  done
  printf '.SH FILES\n'
  printf '.TP\n%s\nthe help texts (F1), plain text; an edited text shows at the next F1\n' "$helpfile"
  printf '.TP\n%s\nthe passwords of the access levels, as salted hashes; \\fBqpt passwd\\fR changes it\n' \
    "$passwords"
  printf '.TP\nRCF.INI\nthe settings, in the current directory\n'
  printf '.SH VERSION\n.nf\n'
  "$qpt" --version | plain
  printf '.fi\n'
} > "$out"
