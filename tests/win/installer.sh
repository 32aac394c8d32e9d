#!/usr/bin/env bash
# The installers under Wine, as a school's admin uses them: silent installs
# per user, per machine, into a Cyrillic folder (under a C and a Russian
# locale) and from the MSI, each removed silently with nothing left behind
# (the prefix's files and the uninstall and installer registry keys compared
# before and after); the uninstall entry complete; the shortcut starting the
# program in its folder; an uninstall (or a reinstall) while the program runs
# refused with a non-zero status and nothing touched.
#   installer.sh <setup.exe>     (the .msi and a11y_probe.exe beside it)
# With ZALPOMER_INSTALLER_LISTS=<folder>, each case's lists (before, installed,
# after) are kept there.
set -euo pipefail
setup=$(realpath "$1")
build=$(dirname "$setup")
msi=${setup%-setup.exe}.msi
here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"
user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
user_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
common_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
fail() { echo "FAIL $*"; exit 1; }
keep_lists() {
  [ -n "${ZALPOMER_INSTALLER_LISTS:-}" ] || return 0
  mkdir -p "$ZALPOMER_INSTALLER_LISTS"
  local list
  for list in before installed after; do cp "$work/$list" "$ZALPOMER_INSTALLER_LISTS/${1// /_}.$list"; done
}
unix_path() { local p=${1#C:\\}; echo "$WINEPREFIX/drive_c/${p//\\//}"; }

keys=('HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
      'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
      'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer'
      'HKLM\Software\Classes\Installer'
      'HKCU\Software\Microsoft\Installer')
# Every Windows has both uninstall keys, and Windows Installer's own
# registers, before anything is installed; a new Wine prefix lacks them
# until its first install. An installer adds its entries under them, and
# removing it takes the entries away, not them.
containers=('HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Components'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products'
  'HKLM\Software\Classes\Installer\Features'
  'HKLM\Software\Classes\Installer\Products'
  'HKLM\Software\Classes\Installer\UpgradeCodes')
line=""
for key in "${containers[@]}"; do line+="reg add $key /f & "; done
wine cmd /c "${line% & }" >/dev/null 2>&1 || true
# The prefix's files (Windows' own and temporary ones aside) and the keys
# installers write to, as text.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp/' | sort)
  # One cmd for all the exports: each Wine start costs seconds on a busy machine.
  local i line=""
  rm -f "$work"/key*.reg
  for i in "${!keys[@]}"; do
    line+="reg export ${keys[$i]} Z:${work//\//\\}\\key$i.reg /y & "
  done
  wine cmd /c "${line% & }" >/dev/null 2>&1 || true
  for i in "${!keys[@]}"; do
    echo "[${keys[$i]}]"
    [ -f "$work/key$i.reg" ] || continue
    iconv -f UTF-16 -t UTF-8 "$work/key$i.reg" | tr -d '\r' | grep -v '^Windows Registry Editor'
  done
}
# One key's values, name<TAB>value, from reg export (REG_SZ and REG_DWORD).
values() {
  rm -f "$work/key.reg"
  wine reg export "$1" 'Z:'"${work//\//\\}"'\key.reg' /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' |
    sed -n 's/^"\([^"]*\)"=\(dword:\)\{0,1\}"\{0,1\}\(.*\)$/\1\t\3/p' |
    sed 's/"$//; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g'
}
program_window() { xdotool search --onlyvisible --name '^Залпомер$' 2>/dev/null | head -1; }
wait_for_window() {
  for _ in $(seq 600); do [ -n "$(program_window)" ] && return 0; sleep 0.2; done
  return 1
}
# Ends the program through its menu (Выход), as a pupil would.
close_program() {
  local window; window=$(program_window)
  timeout 30 xdotool windowactivate --sync "$window" 2>/dev/null || true
  wait_for_keyboard "$build/a11y_probe.exe" || fail "$1: the program never took the keyboard"
  xdotool key --delay 30 F10 Right Return
  for _ in $(seq 300); do [ -z "$(program_window)" ] && break; sleep 0.1; done
  [ -z "$(program_window)" ] || fail "$1: the program did not end on Выход"
  wineserver -w
}

# An earlier run that was cut short may have left its installs behind.
for old in "$user_dir/AppData/Local/Programs/Zalpomer" "$WINEPREFIX/drive_c/Program Files/Zalpomer" \
           "$WINEPREFIX/drive_c/Учебные программы/Залпомер"; do
  if [ -f "$old/uninstall.exe" ]; then wine "$old/uninstall.exe" /S || true; wineserver -w; fi
done
wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1 || true
wineserver -w
# The Cyrillic install's parent, as an admin would have made it.
mkdir -p "$WINEPREFIX/drive_c/Учебные программы"

# A Russian locale of our own (the system may have none generated).
export LOCPATH="$work/locale"
mkdir -p "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" >/dev/null 2>&1 || true
[ -d "$LOCPATH/ru_RU.UTF-8" ] || fail "could not make the ru_RU.UTF-8 locale (package locales)"

# Each case: name | locale | per-user or per-machine | install folder (empty: the
# mode's own) | the command, its arguments separated by |.
# LC_CTYPE=C.UTF-8 in the C case only carries the Cyrillic argument to Wine:
# Windows' code pages stay those of the C locale (1252), which hold no Cyrillic.
cases=(
  "per user|C|HKCU||$setup|/S|/CurrentUser"
  "per machine|C|HKLM|C:\\Program Files\\Zalpomer|$setup|/S|/AllUsers"
  "Cyrillic folder, C locale|C|HKCU|C:\\Учебные программы\\Залпомер|cmd|/c|$(winepath -w "$setup") /S /CurrentUser /D=C:\\Учебные программы\\Залпомер"
  "Cyrillic folder, Russian locale|ru_RU.UTF-8|HKCU|C:\\Учебные программы\\Залпомер|cmd|/c|$(winepath -w "$setup") /S /CurrentUser /D=C:\\Учебные программы\\Залпомер"
)
entry_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zalpomer'
in_locale() {
  if [ "$1" = C ]; then shift; LC_ALL= LANG=C LC_CTYPE=C.UTF-8 "$@"
  else local l=$1; shift; LC_ALL=$l LANG=$l "$@"; fi
}

for case in "${cases[@]}"; do
  IFS='|' read -r -a f <<<"$case"
  name=${f[0]} locale=${f[1]} hive=${f[2]} folder=${f[3]} command=("${f[@]:4}")
  [ -n "$folder" ] || folder="C:\\users\\$(whoami)\\AppData\\Local\\Programs\\Zalpomer"
  dir=$(unix_path "$folder")
  menu=$user_menu; [ "$hive" = HKLM ] && menu=$common_menu
  snapshot >"$work/before"

  in_locale "$locale" wine "${command[@]}" || fail "$name: the installer exited with $?"
  wineserver -w
  for file in zalpomer.exe uninstall.exe LICENSE.txt licences/README.txt; do
    [ -f "$dir/$file" ] || fail "$name: no $file in $dir"
  done
  [ -f "$menu/Залпомер.lnk" ] || fail "$name: no shortcut in $menu"

  # The uninstall entry, whole, in the mode's hive only.
  values "$hive\\$entry_key" >"$work/entry"
  for pair in "DisplayName	Залпомер" "Publisher	Разработчики Залпомера" "InstallLocation	$folder" \
              "DisplayIcon	$folder\\zalpomer.exe" "UninstallString	\"$folder\\uninstall.exe\"" \
              "QuietUninstallString	\"$folder\\uninstall.exe\" /S"; do
    grep -qxF "$pair" "$work/entry" || { cat "$work/entry"; fail "$name: the uninstall entry lacks ${pair/	/ = }"; }
  done
  for value in DisplayVersion EstimatedSize URLInfoAbout; do
    grep -q "^$value	." "$work/entry" || fail "$name: the uninstall entry has no $value"
  done
  other=HKLM; [ "$hive" = HKLM ] && other=HKCU
  [ -z "$(values "$other\\$entry_key")" ] || fail "$name: an uninstall entry in $other as well"

  # The shortcut: started in the program's folder, and it starts the program.
  python3 "$here/lnk.py" "$menu/Залпомер.lnk" >"$work/lnk"
  workdir=$(sed -n 's/^workdir\t//p' "$work/lnk" | tr -d '\0')
  [ "$workdir" = "$folder" ] || fail "$name: the shortcut starts in '$workdir', not in '$folder'"
  in_locale "$locale" wine start /unix "$menu/Залпомер.lnk"
  wait_for_window || { cat "$work/lnk"; fail "$name: the shortcut did not start the program"; }
  echo "ok   $name: installed in $folder, its entry complete, its shortcut starts it in its folder"

  # While it runs: neither the uninstaller nor the installer touches anything.
  snapshot >"$work/installed"
  status=0; in_locale "$locale" wine "$(winepath -w "$dir/uninstall.exe")" /S || status=$?
  [ "$status" -ne 0 ] || fail "$name: uninstall.exe /S reported success with the program running"
  [ -n "$(program_window)" ] || fail "$name: the program is gone after the refused uninstall"
  snapshot >"$work/refused"
  diff "$work/installed" "$work/refused" || fail "$name: the refused uninstall changed the files or keys above"
  if [ "$hive" = HKCU ] && [ "$locale" = C ] && [ "${command[0]}" = "$setup" ]; then
    status=0; wine "$setup" /S /CurrentUser || status=$?
    [ "$status" -ne 0 ] || fail "$name: the installer overwrote the running program and reported success"
    snapshot >"$work/refused"
    diff "$work/installed" "$work/refused" || fail "$name: the refused install changed the files or keys above"
  fi
  echo "ok   $name: uninstall with the program running exits with $status and leaves it whole"
  # Through its menu once; the other cases end it faster, with its prefix's processes.
  if [ "$case" = "${cases[0]}" ]; then
    close_program "$name"
  else
    wineserver -k
    wineserver -w
  fi

  status=0; in_locale "$locale" wine "$(winepath -w "$dir/uninstall.exe")" /S || status=$?
  wineserver -w
  [ "$status" -eq 0 ] || fail "$name: uninstall.exe /S exited with $status"
  snapshot >"$work/after"
  keep_lists "$name"
  diff "$work/before" "$work/after" || fail "$name: the uninstaller left the files or keys above"
  echo "ok   $name: uninstalled without a trace"
done

# The MSI: per machine, silently, and removed the same way.
snapshot >"$work/before"
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "MSI: msiexec /i exited with $?"
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Zalpomer"
for file in zalpomer.exe LICENSE.txt licences/README.txt; do
  [ -f "$dir/$file" ] || fail "MSI: no $file in $dir"
done
# Wine's msiexec puts the shortcut of a per-machine package in the user's menu.
lnk=""
for candidate in "$common_menu/Залпомер.lnk" "$user_menu/Залпомер.lnk"; do
  [ -f "$candidate" ] && lnk=$candidate && break
done
[ -n "$lnk" ] || fail "MSI: no shortcut"
workdir=$(python3 "$here/lnk.py" "$lnk" | sed -n 's/^workdir\t//p' | tr -d '\0')
[ "$workdir" = 'C:\Program Files\Zalpomer' ] || [ "$workdir" = 'C:\Program Files\Zalpomer\' ] ||
  fail "MSI: the shortcut starts in '$workdir'"
grep -q 'DisplayName.*Залпомер' <(for k in $(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep '{'); do values "$k"; done) ||
  fail "MSI: no uninstall entry named Залпомер"
echo "ok   MSI: installed in C:\\Program Files\\Zalpomer with its shortcut and entry"
snapshot >"$work/installed"
wine msiexec /x "$(winepath -w "$msi")" /qn || fail "MSI: msiexec /x exited with $?"
wineserver -w
snapshot >"$work/after"
keep_lists MSI
diff "$work/before" "$work/after" || fail "MSI: msiexec /x left the files or keys above"
echo "ok   MSI: removed without a trace"
