#!/usr/bin/env bash
# Installs side by side, under Wine: the installer into C:\Pravex, again with no folder named
# (it offers that folder and updates it in place), then into C:\Outra; each install has its own
# Start-menu entry and its own entry among the installed programs, and removing either leaves
# the other listed and starting. The installed program stays under its size target.
#
#   instalacoes.sh BUILD_DIR
set -euo pipefail

build_dir="$1"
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
# shellcheck source=janelas.sh
source "$aqui/janelas.sh"
registro="$work/pravex.log"
ESPERA=600
# Bytes of the program as installed, before the clerk keeps anything there.
LIMITE_INSTALADO=25000000

sobe_servidor_x 1366x768 || fail "no X server"

instalador="$(ls "$build_dir"/PravexSetup-*.exe)"
instala() { # [FOLDER]
  "$aqui/wine.sh" "$instalador" /S ${1:+"/D=$1"} >>"$work/instalador.log" 2>&1 ||
    fail "the installer failed: $(cat "$work/instalador.log")"
}
desinstala() { # FOLDER (as Windows names it)
  "$aqui/wine.sh" "$1\\Desinstalar Pravex.exe" /S >>"$work/instalador.log" 2>&1 ||
    fail "the uninstaller of $1 failed: $(cat "$work/instalador.log")"
  # It goes on from a copy of itself in the temporary folder: done when the prefix's last
  # process is.
  timeout 120 wineserver -w || fail "the uninstaller of $1 did not end"
}
usuario() { ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -n 1; }
menu() { echo "$WINEPREFIX/drive_c/users/$(usuario)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"; }
# What the list of installed programs says of an entry: "DisplayName|InstallLocation".
entrada() {
  local chave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$1"
  local nome local_
  nome="$(wine reg query "$chave" /v DisplayName 2>/dev/null | sed -n 's/.*REG_SZ *//p' | tr -d '\r')"
  local_="$(wine reg query "$chave" /v InstallLocation 2>/dev/null | sed -n 's/.*REG_SZ *//p' | tr -d '\r')"
  echo "$nome|$local_"
}
# The program in FOLDER starts: its start hint shows, and it is then ended.
inicia_e_fecha() {
  (cd "$WINEPREFIX/drive_c" && exec "$aqui/wine.sh" "$1\\pravex.exe") >>"$registro" 2>&1 &
  local programa=$!
  pids+=("$programa")
  espera "the start hint of $1" tem_janela "$programa" "Pravex"
  kill -9 "$programa"
  wait "$programa" 2>/dev/null || true
}

instala 'C:\Pravex'
pravex="$WINEPREFIX/drive_c/Pravex"
[ -f "$pravex/pravex.exe" ] || fail "nothing installed in C:\\Pravex"
tamanho=$(du -sb "$pravex" | cut -f1)
echo "installed: $tamanho bytes; the installer: $(stat -c %s "$instalador") bytes"
[ "$tamanho" -lt "$LIMITE_INSTALADO" ] || fail "the install takes $tamanho bytes, over $LIMITE_INSTALADO"
[ "$(entrada Pravex)" = 'Pravex|C:\Pravex' ] || fail "the first entry reads \"$(entrada Pravex)\""

# Run again with no folder named: the installed folder is offered and updated, nothing new made.
printf 'registro do escrivão\r\n' >"$pravex/Pravex2005.txt"
instala
[ ! -e "$WINEPREFIX/drive_c/users/$(usuario)/Pravex" ] || fail "a second copy went to the default folder"
[ "$(entrada Pravex)" = 'Pravex|C:\Pravex' ] || fail "the first entry changed: \"$(entrada Pravex)\""
[ -z "$(entrada Pravex-2 | tr -d '|')" ] || fail "an update in place made a second entry"

instala 'C:\Outra'
[ "$(entrada Pravex-2)" = 'Pravex (C:\Outra)|C:\Outra' ] ||
  fail "the second entry reads \"$(entrada Pravex-2)\""
[ -f "$(menu)/Pravex.lnk" ] || fail "the first Start-menu entry is gone"
[ -f "$(menu)/Pravex (Outra).lnk" ] || fail "no Start-menu entry of its own for C:\\Outra"
inicia_e_fecha 'C:\Outra'

# Removing the second leaves the first listed, in the menu, starting.
desinstala 'C:\Outra'
[ ! -e "$WINEPREFIX/drive_c/Outra/pravex.exe" ] || fail "the uninstaller left C:\\Outra's program"
[ -z "$(entrada Pravex-2 | tr -d '|')" ] || fail "C:\\Outra is still listed"
[ ! -e "$(menu)/Pravex (Outra).lnk" ] || fail "C:\\Outra's Start-menu entry stayed"
[ "$(entrada Pravex)" = 'Pravex|C:\Pravex' ] || fail "removing C:\\Outra touched C:\\Pravex's entry"
[ -f "$(menu)/Pravex.lnk" ] || fail "removing C:\\Outra took C:\\Pravex's Start-menu entry"
inicia_e_fecha 'C:\Pravex'

# And the other way round.
instala 'C:\Outra'
desinstala 'C:\Pravex'
[ ! -e "$pravex/pravex.exe" ] || fail "the uninstaller left C:\\Pravex's program"
cmp -s <(printf 'registro do escrivão\r\n') "$pravex/Pravex2005.txt" ||
  fail "the uninstaller touched the clerk's register"
[ -z "$(entrada Pravex | tr -d '|')" ] || fail "C:\\Pravex is still listed"
[ ! -e "$(menu)/Pravex.lnk" ] || fail "C:\\Pravex's Start-menu entry stayed"
[ "$(entrada Pravex-2)" = 'Pravex (C:\Outra)|C:\Outra' ] ||
  fail "removing C:\\Pravex touched C:\\Outra's entry: \"$(entrada Pravex-2)\""
[ -f "$(menu)/Pravex (Outra).lnk" ] || fail "removing C:\\Pravex took C:\\Outra's Start-menu entry"
inicia_e_fecha 'C:\Outra'
echo "two installs side by side, each listed and removed on its own; an update in place"
