#!/usr/bin/env bash
# Gives the printing tests a PDF printer: starts the CUPS server when none
# answers and adds the queue QPT_PDF (cups-pdf), whose PDFs land in
# /var/spool/qpt-pdf. Needs root; the tests that print skip without it.
# Usage: scripts/cups-pdf-queue.sh   (QPT_TEST_PDF_QUEUE, QPT_TEST_PDF_DIR override)
set -euo pipefail
queue=${QPT_TEST_PDF_QUEUE:-QPT_PDF}
out=${QPT_TEST_PDF_DIR:-/var/spool/qpt-pdf}
ppd=lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd

if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "cups-pdf-queue: cups or printer-driver-cups-pdf is not installed" >&2
  exit 1
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
lpstat -r | grep -q "is running" || { echo "cups-pdf-queue: cupsd did not start" >&2; exit 1; }

mkdir -p "$out"
chmod 1777 "$out"
# cups-pdf reads the settings of a queue from cups-pdf-QUEUE.conf when its
# device is cups-pdf:/QUEUE.
printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$out" "$out" >"/etc/cups/cups-pdf-$queue.conf"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -m "$ppd" 2>/dev/null
echo "cups-pdf-queue: $queue prints to $out"
