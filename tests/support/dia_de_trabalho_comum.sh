# Sourced by the working-day tests of the installed program, on Linux and under Wine: typing
# with real X key events, waiting for windows by their titles, the register they type and the
# files that must result, worked out by hand. The caller sets `work` (a folder of its own) and
# may set `registro` (a log shown on a failure).

fail() {
  echo "FAILED: $*"
  [ -z "${registro:-}" ] || [ ! -s "$registro" ] || { echo "the program's output:"; cat "$registro"; }
  if [ -n "${DISPLAY:-}" ]; then
    local nome
    nome="$(basename "$0" .sh)-falha.png"
    import -window root "$work/falha.png" 2>/dev/null &&
      cp "$work/falha.png" "${TMPDIR:-/tmp}/$nome" &&
      echo "screen at the failure: ${TMPDIR:-/tmp}/$nome"
  fi
  exit 1
}

# Waits up to 20 s (or ESPERA tenths of a second) for a condition given as a command.
espera() {
  local descricao="$1"
  shift
  for _ in $(seq "${ESPERA:-200}"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $descricao"
}

janela_ativa() { xdotool getactivewindow getwindowname; }
# Waits for a window of the given title to have the keyboard, then ASSENTA seconds more for
# the program to take keys in it (Wine's windows are active a moment before they do).
espera_janela() {
  local titulo="$1"
  for _ in $(seq "${ESPERA:-200}"); do
    if [ "$(janela_ativa 2>/dev/null)" = "$titulo" ]; then
      sleep "${ASSENTA:-0}"
      return 0
    fi
    sleep 0.1
  done
  fail "window \"$titulo\" never took the keyboard (active: \"$(janela_ativa 2>/dev/null)\")"
}
digita() { xdotool type --delay 15 -- "$1"; }
tecla() { xdotool key --delay 60 "$@"; }
# Lets the program take in what was typed before the next step depends on it.
pausa() { sleep "${1:-0.5}"; }

# Types one advance from the Processo field on and stores it with F2.
inclui() {
  digita "$1"; tecla Return
  tecla ctrl+a; digita "$2"; tecla Return
  # The element list finds an item by its code when typing starts after a pause.
  pausa 1
  tecla Home
  digita "$3"; tecla Return
  digita "$4"; tecla Return
  if [ -n "$5" ]; then digita "$5"; tecla Return; fi
  digita "$6"; tecla Return
  digita "$7"; tecla Return
  digita "$8"; tecla F2
  pausa
}

# With the main window waiting for a year: exercise 2005 with a new header, three advances
# (the third one's name filled in from the first's CPF), stored in the data file `dados`.
digita_o_dia() {
  local dados="$1"
  digita 2005
  tecla Return
  pausa
  digita "PREFEITURA MUNICIPAL"; tecla Return
  digita "FULANO DE TAL"; tecla Return
  digita "BELTRANO DA SILVA"; tecla Return
  pausa
  inclui "A-1" 41 339030 12345678909 "CICRANO DA SILVA" 300 0103 3103
  espera "the first advance on disk" grep -q "A-1" "$dados"
  inclui "A-2" 42 339039 52998224725 "OUTRO CREDOR" "20,5" 0102 2802
  inclui "A-3" 43 339030 12345678909 "" 1000 1504 3004
  espera "the third advance on disk" grep -q "A-3" "$dados"
  tecla Escape
  pausa
}

# The data file that day must leave, and the submission file made from it: each data line with
# its checksum, summed by hand from the weights table, and the trailer.
escreve_esperados() {
  printf '%s\r\n' \
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,," \
    "A-1,41,339030,12345678909,CICRANO DA SILVA,300.00,01/03,31/03" \
    "A-2,42,339039,52998224725,OUTRO CREDOR,20.50,01/02,28/02" \
    "A-3,43,339030,12345678909,CICRANO DA SILVA,1000.00,15/04,30/04" >"$work/esperado"
  printf '%s\r\n' \
    "PREFEITURA MUNICIPAL,2005,FULANO DE TAL,BELTRANO DA SILVA,,,,,1230" \
    "A-1,41,339030,12345678909,CICRANO DA SILVA,300.00,01/03,31/03,0885" \
    "A-2,42,339039,52998224725,OUTRO CREDOR,20.50,01/02,28/02,0885" \
    "A-3,43,339030,12345678909,CICRANO DA SILVA,1000.00,15/04,30/04,0895" \
    ",,,,,,,,<<< 1444-FX.95380000.11-02-00 >>>" >"$work/envio-esperado"
}

# F6 from the main window: the submission file beside the program, then its copy into the
# folder the write dialog opens at; back at the main window `principal`.
grava_envio() {
  local principal="$1"
  tecla F6
  espera_janela "Gravar/Restaurar arquivo"
  pausa
  tecla Return
  espera_janela "Arquivo para o ORVAL"
  tecla Return
  espera_janela "$principal"
}

# Esc from the main window: the backup offer; "Sim" writes the backup into the folder the write
# dialog opens at, and the program ends.
sai_com_copia() {
  tecla Escape
  espera_janela "Pravex  -   Cópia de segurança (Backup)"
  tecla alt+s
  espera_janela "Gravar/Restaurar arquivo"
  pausa
  tecla Return
  espera_janela "Arquivo de segurança (backup)"
  tecla Return
}
