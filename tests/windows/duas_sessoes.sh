#!/usr/bin/env bash
# Two clerks on one installed program folder from two Windows sessions (two logins, or two PCs
# on a shared drive), under Wine as two prefixes, each with its own Wine server: the second sees
# the first's folder as a drive of its own. While the first runs, the second start is refused
# with the single-instance message and ends; once the first was killed, the second starts.
#
#   duas_sessoes.sh BUILD_DIR MAIN_WINDOW_TITLE
set -euo pipefail

build_dir="$1"
principal="$2"
aqui="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=../support/servidor_x.sh
source "$aqui/../support/servidor_x.sh"
precisa_de Xvfb xdotool xwininfo wine

work="$(mktemp -d)"
pids=()
primeira="$work/primeira"
segunda="$work/segunda"
encerra_sessoes() {
  for prefixo in "$primeira" "$segunda"; do
    WINEPREFIX="$prefixo" wineserver -k 2>/dev/null || true
  done
}
trap 'para_processos; encerra_sessoes; rm -rf -- "$work"' EXIT

# shellcheck source=../support/dia_de_trabalho_comum.sh
source "$aqui/../support/dia_de_trabalho_comum.sh"
# shellcheck source=janelas.sh
source "$aqui/janelas.sh"
registro="$work/pravex.log"
ESPERA=600

sobe_servidor_x 1366x768 || fail "no X server"

# The first session installs the program into its C:\Pravex, as a clerk would.
instalador="$(ls "$build_dir"/PravexSetup-*.exe)"
WINEPREFIX="$primeira" "$aqui/wine.sh" "$instalador" /S '/D=C:\Pravex' >"$work/instalador.log" 2>&1 ||
  fail "the installer failed: $(cat "$work/instalador.log")"
pasta="$primeira/drive_c/Pravex"
[ -f "$pasta/pravex.exe" ] || fail "the installer did not put pravex.exe in place"

# The second session, made once, sees that folder as its drive P:.
WINEPREFIX="$segunda" "$aqui/wine.sh" cmd /c exit >"$work/segunda.log" 2>&1 ||
  fail "the second session could not be made: $(cat "$work/segunda.log")"
ln -sfn "$pasta" "$segunda/dosdevices/p:"

inicia() { # SESSION PROGRAM: starts the program in that session; its pid in $iniciado
  (cd "$pasta" && WINEPREFIX="$1" exec "$aqui/wine.sh" "$2") >>"$registro" 2>&1 &
  iniciado=$!
  pids+=("$iniciado")
}

# The keyboard goes to the window given it: each session's Wine server takes its own windows
# for the active ones.
responde_a() { # PID: presses Enter in that process's box titled "Pravex"
  xdotool windowfocus --sync "$(janela_de "$1" Pravex | head -n 1)" || true
  pausa
  tecla Return
}

inicia "$primeira" 'C:\Pravex\pravex.exe'
a=$iniciado
espera "the first session's start hint" tem_janela "$a" "Pravex"
responde_a "$a"
espera "the first session's start hint to close" sem_janela "$a" Pravex

# The second clerk, from the other session: refused, told, and gone once told.
inicia "$segunda" 'P:\pravex.exe'
b=$iniciado
espera "the second session's single-instance message" tem_janela "$b" "Pravex"
# Its one box answered, the refused start ends, never having shown the main window.
if tem_janela "$b" "$principal"; then fail "the second session shows the main window"; fi
responde_a "$b"
espera "the refused second start to end" sh -c "! kill -0 $b"
wait "$b" || fail "the refused second start ended with an error"
kill -0 "$a" 2>/dev/null || fail "the first session's program ended"

# The first clerk's program dies outright: its lock goes with it, and the second clerk starts.
kill -9 "$a"
espera "the killed program to end" sh -c "! kill -0 $a"
inicia "$segunda" 'P:\pravex.exe'
c=$iniciado
espera "the second session's start hint" tem_janela "$c" "Pravex"
responde_a "$c"
espera "the second session's main window" tem_janela "$c" "$principal"
echo "one clerk per program folder across two Windows sessions; a killed holder blocks nothing"
