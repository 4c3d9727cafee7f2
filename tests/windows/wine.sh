#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CTest's emulator for the Windows build, and
# what scripts/windows runs the installer and the installed program with.
#
#   tests/windows/wine.sh PROGRAM.exe [ARGUMENTS...]
#
# The Wine prefix (WINEPREFIX, default: a folder beside the build's executables) is made on
# first use and set up as a clerk's machine would be for the tests: Courier New and the dialog
# fonts mapped to the Linux fonts of the same metrics, and the drives the tests use (a: a
# floppy, e: a removable stick, each a folder of the prefix). Qt's offscreen platform, on which
# the tests draw, reads its fonts from one folder (QT_QPA_FONTDIR): the same Linux fonts. Wine
# hands no variable whose name begins with QT_ from here to the program, so that one is in the
# prefix's own environment. Without an X display the program gets a private one.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi
programa="$1"
shift
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$programa")" && pwd)/wine-prefixo}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Neither the .NET nor the HTML engine is installed, and Wine must not ask for them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64

prepara() {
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  local fontes='HKCU\Software\Wine\Fonts\Replacements'
  wine reg add "$fontes" /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1
  for f in 'Segoe UI' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma' 'MS Sans Serif'; do
    wine reg add "$fontes" /v "$f" /t REG_SZ /d 'DejaVu Sans' /f >/dev/null 2>&1
  done
  mkdir -p "$WINEPREFIX/fontes"
  ln -sf /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation/*.ttf \
    "$WINEPREFIX/fontes/"
  wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ /d "Z:$WINEPREFIX/fontes" /f \
    >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/unidades/a" "$WINEPREFIX/unidades/e"
  ln -sfn "$WINEPREFIX/unidades/a" "$WINEPREFIX/dosdevices/a:"
  ln -sfn "$WINEPREFIX/unidades/e" "$WINEPREFIX/dosdevices/e:"
  wine reg add 'HKLM\Software\Wine\Drives' /v 'a:' /t REG_SZ /d floppy /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Wine\Drives' /v 'e:' /t REG_SZ /d floppy /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.pravex-pronto"
}

# Tests run side by side: one of them makes the prefix, the others wait for it.
if [ ! -f "$WINEPREFIX/.pravex-pronto" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.trava"
  flock 9
  [ -f "$WINEPREFIX/.pravex-pronto" ] || prepara
  flock -u 9
fi

exec wine "$programa" "$@"
