#!/usr/bin/env bash
# A clerk's working day on the installed program: installs the build into a temporary folder,
# starts it as its own process on a private X server with a window manager, types with real X
# key events and checks what lands on disk.
#
#   dia_de_trabalho.sh BUILD_DIR MAIN_WINDOW_TITLE
#
# Exits 77 (skipped) with the reason when the machine lacks the X server or the tools.
set -euo pipefail

build_dir="$1"
principal="$2"

# shellcheck source=../support/servidor_x.sh
source "$(dirname "$0")/../support/servidor_x.sh"
precisa_de Xvfb xdotool openbox xprop

work="$(mktemp -d)"
pids=()
trap 'para_processos; rm -rf -- "$work"' EXIT

# shellcheck source=../support/dia_de_trabalho_comum.sh
source "$(dirname "$0")/../support/dia_de_trabalho_comum.sh"
registro="$work/pravex.log"

folder="$work/Pravex"
cmake --install "$build_dir" --prefix "$folder" >/dev/null

# A private X server on a free display, a window manager to hand the keyboard to new windows.
sobe_servidor_x 1366x768 || fail "no X server"
sobe_gerenciador || { cat "$work/openbox.log"; fail "no window manager"; }

# The program talks to the X server, whatever platform the other tests were given.
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Built with the sanitizers, a program on an X server ends with a leak inside the session bus
# library, not the program's own: the exit status of a refused second start must not carry it.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
# What an instance killed in the middle of a write left: gone at the next start.
printf 'x' >"$folder/Pravex2005.txt.novo-Ab12Cd"
"$folder/pravex" >"$work/pravex.log" 2>&1 &
programa=$!
pids+=("$programa")

# The start hint.
espera_janela "Pravex"
tecla Return
espera_janela "$principal"
[ ! -e "$folder/Pravex2005.txt.novo-Ab12Cd" ] || fail "the leftover of a dead instance is still there"

# A second user starts the same program: another home and runtime folder, the same program
# folder. It says the program is running, leaves the first one and its files alone, and ends.
printf 'x' >"$folder/pravexenvio2005.txt.novo-Em1234"
mkdir -p "$work/home2" "$work/run2"
chmod 700 "$work/run2"
HOME="$work/home2" XDG_RUNTIME_DIR="$work/run2" "$folder/pravex" >"$work/segundo.log" 2>&1 &
segundo=$!
pids+=("$segundo")
caixa_do_segundo() {
  [ "$(xdotool getactivewindow getwindowpid)" = "$segundo" ] &&
    [ "$(janela_ativa)" = "Pravex" ]
}
espera "the second instance's message" caixa_do_segundo
tecla Return
for _ in $(seq 100); do kill -0 "$segundo" 2>/dev/null || break; sleep 0.1; done
kill -0 "$segundo" 2>/dev/null && fail "the second instance did not end after its message"
wait "$segundo" || fail "the second instance ended with an error: $(cat "$work/segundo.log")"
kill -0 "$programa" 2>/dev/null || fail "the first instance ended"
[ -e "$folder/pravexenvio2005.txt.novo-Em1234" ] || fail "the second instance removed a file in use"
rm -f "$folder/pravexenvio2005.txt.novo-Em1234"
# When the window manager hands the keyboard back to the main window, no exercise started yet,
# the start hint comes again; it may also leave the keyboard where it was.
caixa_do_primeiro() {
  [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "$programa" ] &&
    [ "$(janela_ativa 2>/dev/null)" = "Pravex" ]
}
volta_ao_primeiro() {
  for _ in $(seq 200); do
    if caixa_do_primeiro; then tecla Return; fi
    if [ "$(janela_ativa 2>/dev/null)" = "$principal" ]; then
      sleep 1
      caixa_do_primeiro && continue
      [ "$(janela_ativa 2>/dev/null)" = "$principal" ] && return 0
    fi
    sleep 0.1
  done
  fail "the main window never took the keyboard back (active: \"$(janela_ativa 2>/dev/null)\")"
}
volta_ao_primeiro
dados="$folder/Pravex2005.txt"
digita_o_dia "$dados"
escreve_esperados
espera "the data file of three advances" cmp -s "$dados" "$work/esperado"

# F6: the submission file beside the program, then a copy into the folder the dialog opens at.
grava_envio "$principal"
envio="$folder/pravexenvio2005.txt"
cmp "$envio" "$work/envio-esperado" || fail "the submission file differs from the one worked out by hand"
cmp "$envio" "$HOME/pravexenvio2005.txt" || fail "the copy of the submission file differs"

# Esc: the backup offer; "Sim" writes the backup into the chosen folder and ends the program.
sai_com_copia
for _ in $(seq 100); do kill -0 "$programa" 2>/dev/null || break; sleep 0.1; done
kill -0 "$programa" 2>/dev/null && fail "the program did not end after the backup"
cmp "$dados" "$work/esperado" || fail "the data file changed on the way out"
# The first include created the data file; each of the other two kept the file as it was.
versoes=$(find "$folder/versoes" -name 'PravexBkp2005-*.txt' | sort)
[ "$(echo "$versoes" | wc -l)" -eq 2 ] || fail "not two versions: $versoes"
head -n 3 "$work/esperado" >"$work/esperado-2"
cmp "$(echo "$versoes" | tail -n 1)" "$work/esperado-2" ||
  fail "the newest version is not the register of two advances"
cmp "$dados" "$HOME/PravexBkp2005.txt" || fail "the backup is not a copy of the data file"
echo "the working day reached the disk as typed: register, versions, submission file, its copy and a backup"
