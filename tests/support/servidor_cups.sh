#!/usr/bin/env bash
# A print server of the tests' own: its configuration, spool and logs in one folder, listening
# on a socket in that folder only, with a PDF printer (cups-pdf) as its default queue. Jobs land
# as PDF files in ~/PDF of the user who prints. Besides the system's backends it has "falha", a
# printer that takes a job and then fails to write it out.
#
#   servidor_cups.sh inicia PASTA   starts the server (CUPS_SERVER=PASTA/cups.sock reaches it)
#   servidor_cups.sh fila PASTA     makes the queue "PDF" again as new, the only one: A4, taking
#                                   jobs, running, the default
#   servidor_cups.sh para PASTA     stops the server this script started, by its pid, and removes
#                                   the folder
#
# A server that cannot start is said in one line, and the script fails.
set -euo pipefail

acao="$1"
pasta="$2"
export CUPS_SERVER="$pasta/cups.sock"

falha() {
  echo "NO PRINT SERVER: $*" >&2
  if [ -f "$pasta/log/error_log" ]; then tail -n 20 "$pasta/log/error_log" >&2; fi
  exit 1
}

# The server starts the filters as the user lp and the printer's program as root: as root, or
# through sudo without a password.
como_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || falha "it needs root, or sudo without a password"
  como_root=(sudo -n)
fi

fila() {
  for outra in $(lpstat -e 2>/dev/null); do
    "${como_root[@]}" lpadmin -x "$outra" 2>/dev/null || true
  done
  "${como_root[@]}" lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    2>/dev/null || falha "the PDF queue could not be added"
  "${como_root[@]}" lpadmin -d PDF || falha "the PDF queue could not be made the default"
}

para() {
  if [ -f "$pasta/cupsd.pid" ]; then
    pid="$(cat "$pasta/cupsd.pid")"
    "${como_root[@]}" kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
      "${como_root[@]}" kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  "${como_root[@]}" rm -rf -- "$pasta"
}

case "$acao" in
  inicia)
    for programa in /usr/sbin/cupsd lpadmin /usr/lib/cups/backend/cups-pdf; do
      command -v "$programa" >/dev/null || falha "$programa is not installed (scripts/bootstrap installs it)"
    done
    # What an earlier run left, its server included.
    para
    "${como_root[@]}" mkdir -p "$pasta/etc" "$pasta/spool" "$pasta/cache" "$pasta/run" "$pasta/log" \
      "$pasta/tmp" "$pasta/bin/backend"
    # The system's programs, and one backend more. The server runs only what root owns and no one
    # else may change, in folders that root owns.
    for parte in /usr/lib/cups/*; do
      [ "$(basename "$parte")" = backend ] || "${como_root[@]}" ln -s "$parte" "$pasta/bin/"
    done
    for backend in /usr/lib/cups/backend/*; do
      "${como_root[@]}" ln -s "$backend" "$pasta/bin/backend/"
    done
    "${como_root[@]}" tee "$pasta/bin/backend/falha" >/dev/null <<'EOF'
#!/bin/sh
# A printer whose output cannot be written: it takes the job, then fails on it.
if [ $# -eq 0 ]; then
  echo 'direct falha "Unknown" "Printer that fails"'
  exit 0
fi
[ $# -ge 6 ] || cat >/dev/null
echo "ERROR: The printer's output could not be written." >&2
exit 1
EOF
    "${como_root[@]}" chmod 755 "$pasta/bin" "$pasta/bin/backend" "$pasta/bin/backend/falha"
    # The filters run as lp: they go through the folder and write in its temporary folder.
    "${como_root[@]}" chmod 755 "$pasta"
    "${como_root[@]}" chgrp lp "$pasta/tmp"
    "${como_root[@]}" chmod 1770 "$pasta/tmp"
    "${como_root[@]}" tee "$pasta/etc/cupsd.conf" >/dev/null <<EOF
Listen $pasta/cups.sock
LogLevel info
MaxLogSize 0
Browsing No
PreserveJobFiles Yes
PreserveJobHistory Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    "${como_root[@]}" tee "$pasta/etc/cups-files.conf" >/dev/null <<EOF
ServerRoot $pasta/etc
RequestRoot $pasta/spool
TempDir $pasta/tmp
CacheDir $pasta/cache
StateDir $pasta/run
Printcap $pasta/run/printcap
AccessLog $pasta/log/access_log
ErrorLog $pasta/log/error_log
PageLog $pasta/log/page_log
ServerBin $pasta/bin
DataDir /usr/share/cups
SystemGroup root
EOF
    "${como_root[@]}" /usr/sbin/cupsd -f -c "$pasta/etc/cupsd.conf" -s "$pasta/etc/cups-files.conf" \
      >"$pasta/log/cupsd.out" 2>&1 &
    echo $! >"$pasta/cupsd.pid"
    # lpstat -r succeeds whether a scheduler runs or not: only its words tell.
    responde() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
    for _ in $(seq 100); do
      if responde; then break; fi
      kill -0 "$(cat "$pasta/cupsd.pid")" 2>/dev/null || falha "cupsd ended: $(cat "$pasta/log/cupsd.out")"
      sleep 0.1
    done
    responde || falha "cupsd does not answer on $CUPS_SERVER"
    fila
    echo "print server on $CUPS_SERVER, default queue PDF, jobs in ~/PDF"
    ;;
  fila) fila ;;
  para) para ;;
  *)
    echo "usage: servidor_cups.sh inicia|fila|para PASTA" >&2
    exit 2
    ;;
esac
