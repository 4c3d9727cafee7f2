# Sourced by the tests that run the installed program under Wine: the windows each process
# shows, found by the process and the title, on an X server without a window manager.

# The windows shown: "id pid title" for each.
janelas() {
  xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": (.*/\1 \2/p' |
    while read -r id nome; do
      [ "$nome" != "Default IME" ] || continue
      if xwininfo -id "$id" | grep -q 'IsViewable'; then
        echo "$id $(xdotool getwindowpid "$id" 2>/dev/null || echo 0) $nome"
      fi
    done
}
# The window a process shows with that title; nothing when it shows none.
janela_de() { janelas | awk -v pid="$1" -v nome="$2" '$2 == pid && substr($0, index($0, $3)) == nome { print $1 }'; }
tem_janela() { [ -n "$(janela_de "$1" "$2")" ]; }
sem_janela() { [ -z "$(janela_de "$1" "$2")" ]; }
