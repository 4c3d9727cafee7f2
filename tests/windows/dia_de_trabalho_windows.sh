#!/usr/bin/env bash
# The clerk's Windows desktop, under Wine: the installer run silently into a fresh Wine prefix,
# the installed program started from its folder and typed at with real X key events, the same
# working day as on Linux with the same files on disk byte for byte, the help on F1, a second
# start refused, a killed instance that blocks nothing, and the uninstaller, which leaves the
# clerk's files where they are.
#
#   dia_de_trabalho_windows.sh BUILD_DIR MAIN_WINDOW_TITLE
set -euo pipefail

build_dir="$1"
principal="$2"
aqui="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=../support/servidor_x.sh
source "$aqui/../support/servidor_x.sh"
precisa_de Xvfb xdotool xwininfo wine

work="$(mktemp -d)"
pids=()
export WINEPREFIX="$work/prefixo"
trap 'para_processos; wineserver -k 2>/dev/null || true; rm -rf -- "$work"' EXIT

# shellcheck source=../support/dia_de_trabalho_comum.sh
source "$aqui/../support/dia_de_trabalho_comum.sh"
registro="$work/pravex.log"
# Wine starts a program more slowly than Linux does: up to a minute for each window, and half
# a second before it takes keys in a window just active.
ESPERA=600
ASSENTA=0.5

# No window manager: Wine then moves the keyboard between its windows itself, as Windows does
# (with one, the keyboard stays lost when a dialog closes). The window in front is the first of
# the server's windows, top-most first, that is shown.
sobe_servidor_x 1366x768 || fail "no X server"
janela_da_frente() {
  xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": (.*/\1 \2/p' |
    while read -r id nome; do
      [ "$nome" != "Default IME" ] || continue
      if xwininfo -id "$id" | grep -q 'IsViewable'; then
        echo "$id $nome"
        break
      fi
    done
}
janela_ativa() { janela_da_frente | cut -d' ' -f2-; }

# The installer, silent, into the folder the clerk would pick.
instalador="$(ls "$build_dir"/PravexSetup-*.exe)"
"$aqui/wine.sh" "$instalador" /S '/D=C:\Pravex' >"$work/instalador.log" 2>&1 ||
  fail "the installer failed: $(cat "$work/instalador.log")"
folder="$WINEPREFIX/drive_c/Pravex"
for arquivo in pravex.exe Pravex.chm Qt6Core.dll Qt6Widgets.dll Qt6PrintSupport.dll qt.conf \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_pt_BR.qm \
  "Desinstalar Pravex.exe"; do
  [ -f "$folder/$arquivo" ] || fail "the installer did not put $arquivo in place"
done
usuario="$(ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -n 1)"
perfil="$WINEPREFIX/drive_c/users/$usuario"
atalho="$perfil/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pravex.lnk"
[ -f "$atalho" ] || fail "no Start menu entry"

inicia() {
  (cd "$folder" && exec "$aqui/wine.sh" 'C:\Pravex\pravex.exe') >>"$registro" 2>&1 &
  programa=$!
  pids+=("$programa")
}

# What an instance killed in the middle of a write left: gone at the next start.
printf 'x' >"$folder/Pravex2005.txt.novo-Ab12Cd"
inicia
espera_janela "Pravex"
tecla Return
espera_janela "$principal"
[ ! -e "$folder/Pravex2005.txt.novo-Ab12Cd" ] || fail "the leftover of a dead instance is still there"

dados="$folder/Pravex2005.txt"
digita_o_dia "$dados"
escreve_esperados
espera "the data file of three advances" cmp -s "$dados" "$work/esperado"

# F1: the system's help viewer on the program's help file, titled after it.
tecla F1
espera_janela "Pravex - Ajuda"
tecla alt+F4
espera_janela "$principal"

# A second start on the same folder says the program is running and ends.
(cd "$folder" && exec "$aqui/wine.sh" 'C:\Pravex\pravex.exe') >"$work/segundo.log" 2>&1 &
segundo=$!
pids+=("$segundo")
caixa_do_segundo() {
  local frente
  frente="$(janela_da_frente)"
  [ "${frente#* }" = "Pravex" ] && [ "$(xdotool getwindowpid "${frente%% *}")" = "$segundo" ]
}
espera "the second instance's message" caixa_do_segundo
pausa
tecla Return
ESPERA=600 espera "the second instance to end" sh -c "! kill -0 $segundo"
wait "$segundo" || fail "the second instance ended with an error: $(cat "$work/segundo.log")"
kill -0 "$programa" 2>/dev/null || fail "the first instance ended"
espera_janela "$principal"

# F6: the submission file beside the program, then a copy into the folder the dialog opens
# at, the clerk's own.
grava_envio "$principal"
envio="$folder/pravexenvio2005.txt"
cmp "$envio" "$work/envio-esperado" || fail "the submission file differs from the Linux build's"
cmp "$envio" "$perfil/pravexenvio2005.txt" || fail "the copy of the submission file differs"

# Esc: the backup offer; "Sim" writes the backup into the chosen folder and ends the program.
sai_com_copia
ESPERA=600 espera "the program to end after the backup" sh -c "! kill -0 $programa"
cmp "$dados" "$work/esperado" || fail "the data file changed on the way out"
versoes=$(find "$folder/versoes" -name 'PravexBkp2005-*.txt' | sort)
[ "$(echo "$versoes" | wc -l)" -eq 2 ] || fail "not two versions: $versoes"
cmp "$dados" "$perfil/PravexBkp2005.txt" || fail "the backup is not a copy of the data file"

# Killed outright, the program leaves no lock that would refuse the next start.
inicia
espera_janela "Pravex"
pkill -9 -f 'C:\\Pravex\\pravex.exe' || fail "no running program to kill"
ESPERA=600 espera "the killed program to end" sh -c "! kill -0 $programa"
inicia
espera_janela "Pravex"
tecla Return
espera_janela "$principal"
pkill -9 -f 'C:\\Pravex\\pravex.exe' || true
ESPERA=600 espera "the program to end" sh -c "! kill -0 $programa"

# The uninstaller removes the program and keeps every file of the clerk's.
"$aqui/wine.sh" "C:\\Pravex\\Desinstalar Pravex.exe" /S >"$work/desinstalador.log" 2>&1 ||
  fail "the uninstaller failed: $(cat "$work/desinstalador.log")"
# It goes on from a copy of itself in the temporary folder: done when the prefix's last
# process is.
timeout 120 wineserver -w || fail "the uninstaller did not end"
for arquivo in Pravex.chm Qt6Core.dll platforms/qwindows.dll qt.conf; do
  [ ! -e "$folder/$arquivo" ] || fail "the uninstaller left $arquivo"
done
[ ! -e "$atalho" ] || fail "the uninstaller left the Start menu entry"
cmp "$dados" "$work/esperado" || fail "the uninstaller touched the register"
cmp "$envio" "$work/envio-esperado" || fail "the uninstaller touched the submission file"
[ "$(find "$folder/versoes" -name 'PravexBkp2005-*.txt' | wc -l)" -eq 2 ] ||
  fail "the uninstaller touched the versions"
echo "installed, a working day typed under Wine reached the disk as on Linux, help, single start and uninstall as a clerk expects"
