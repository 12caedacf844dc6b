#!/usr/bin/env bash
# Tests the Windows build of scripts/windows-build.sh under Wine, on a private Xvfb:
#  1. the whole test suite (ctest, through Wine) with Qt's windows platform, in a Wine virtual
#     desktop of a fresh Wine prefix;
#  2. the installer, in another fresh prefix: a silent install, the installed program started
#     from the Start menu's folder and its window found by its exact caption, the input box drawn
#     (its caption, its prompt and its edit read back from the screen), and a silent uninstall
#     that leaves no file of ours behind; installs over an install, in its folder and in
#     another, and uninstalls with setup.exe /S /UNINSTALL, which must return only when all is gone;
#     with the program open, a reinstall, /S /UNINSTALL and Uninstall.exe /S change nothing;
#     the save dialog opened and cancelled, and no key of ours or of Qt's left after the uninstall;
#  3. that nothing was written outside the prefixes (the desktop menus of the user running it).
# Usage: scripts/windows-test.sh [--installer | ctest arguments...]
#   --installer: the installer alone (2. and the files' checks), without the suite.
# Screenshots go to build/windows/shots/.
set -euo pipefail
installer_only=0
[ "${1:-}" = --installer ] && { installer_only=1; shift; }
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
[ -f "$build/windows-env.sh" ] || { echo "windows-test: run scripts/windows-build.sh first" >&2; exit 1; }
scripts/install-deps.sh windows
# shellcheck source=/dev/null
. "$build/windows-env.sh"
# shellcheck source=xvfb.sh
. scripts/xvfb.sh

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
shots=$build/shots
mkdir -p "$shots"
work=$(mktemp -d)
cleanup() {
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The screen of the offscreen tests on Linux (tests/offscreen-screen.json): the window at
# 200 %, frame and title bar included, fits on it, and full screen scales it to 1600 / 608.
screen_size=2560x1600
# Wine without its first-start dialogs (Mono, Gecko), without its debug chatter, and without
# winemenubuilder, which would copy the prefix's shortcuts and icons into this user's desktop
# menus (~/.local/share/applications/wine, icons, MIME types): the tests touch nothing outside
# their prefixes, checked at the end.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win64
# Where Wine's menu builder writes for a user: each menu entry it makes starts the program with
# its prefix (WINEPREFIX=...), so an entry of this run names this run's folder. (Other runs of
# this script, from other checkouts at the same time, may write there too: by name, not by
# time, this run sees only its own.)
home_menus=("${XDG_DATA_HOME:-$HOME/.local/share}"/{applications,icons,mime,desktop-directories}
    "${XDG_CONFIG_HOME:-$HOME/.config}/menus" "$HOME/Desktop")
# Checked while the install's shortcuts are there (Wine removes an entry with its shortcut) and
# at the end.
no_menus_of_ours() {
    local ours
    ours=$(for dir in "${home_menus[@]}"; do [ ! -e "$dir" ] || grep -rlF -- "$work/prefix-" "$dir"; done || true)
    [ -z "$ours" ] || fail "the Wine tests wrote into the desktop menus of $HOME: $ours"
}
start_xvfb "$screen_size"x24 || fail "Xvfb did not start"

winpath() { echo "Z:${1//\//\\}"; }

# new_prefix NAME [desktop|no-tahoma]: a fresh Wine prefix; with "desktop", its windows live in
# a Wine virtual desktop (one X window), where a new window appears at once instead of after
# seconds; with "no-tahoma", Tahoma is only where Wine keeps its own fonts, as on a machine
# where Wine was installed and nothing else.
new_prefix() {
    export WINEPREFIX=$work/prefix-$1
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Debian 12's Wine says it is Windows 7 unless told otherwise; the program is for 10 and 11.
    wine winecfg -v win10 >/dev/null 2>&1
    wineserver -w
    # Windows has the design's Tahoma and Courier New; a fresh Wine prefix lists neither. It
    # gets Wine's Tahoma and Liberation Mono, which has Courier New's metrics, as fonts of its own.
    [ "${2:-}" = no-tahoma ] || cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    cp /usr/share/fonts/truetype/liberation2/LiberationMono-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # Registered as Windows' font installer does: Qt's DirectWrite font database lists only the
    # registered fonts and Wine's own (Qt 6.4's GDI one also found the files in the folder).
    local style name
    for style in Regular: Bold:' Bold' Italic:' Italic' BoldItalic:' Bold Italic'; do
        name=${style#*:}
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
            /v "Liberation Mono$name (TrueType)" /d "LiberationMono-${style%%:*}.ttf" /f >/dev/null
    done
    # Wine hands a program the variables of the prefix's registry, not Qt's of this shell.
    wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
    if [ "${2:-}" = desktop ]; then
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$screen_size" /f >/dev/null
    fi
    wineserver -w
}

# --- 1. the suite -------------------------------------------------------------------------------
suite=0 small_screen=passed
if [ $installer_only -eq 0 ]; then
    echo "windows-test: the suite under Wine, windows platform, virtual desktop"
    new_prefix suite desktop
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d windows /f >/dev/null
    wine reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /d "$(winpath "$qt_prefix/plugins")" /f >/dev/null
    wineserver -w
    export WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$runtime_dir");$(winpath "$pthread_dir")"
    # One test at a time: they share the virtual desktop, and a modal box wants the focus.
    # The start on a small screen is run apart, below: ctest's QT_SCALE_FACTOR does not reach it.
    suite=0
    ctest --test-dir "$build" --output-on-failure -j 1 --timeout 300 -E '^tst_zoom_small_screen$' "$@" \
        >"$work/ctest.log" 2>&1 || suite=1
    # Each test's line here; ctest's own summary stays in the log, since a known failure below still
    # counts as failed there.
    grep -E '^ *[0-9]+/[0-9]+ Test' "$work/ctest.log"

    # The laptop of tests/offscreen-small-screen.json: 1920 x 1080 at scale 2, in a Wine desktop of
    # its own. Wine hands a program none of this shell's QT_* variables, so cmd sets the scale; the
    # test skips where the screen is not smaller than the window, and a skip fails here.
    small_log=$work/small-screen.log small_screen=passed
    wine explorer /desktop=small,1920x1080 cmd /c "set QT_SCALE_FACTOR=2&& $(winpath "$build/tst_zoom.exe") \
    startsSmallerOnASmallScreen > $(winpath "$small_log") 2>&1"
    if grep -q '^Totals: [0-9]* passed, 0 failed, 0 skipped' "$small_log"; then
        echo "windows-test: the start on a small screen (1920 x 1080 at 200 %): passed"
    else
        cat "$small_log" >&2
        echo "FAIL: the start on a small screen (1920 x 1080 at 200 %)" >&2
        small_screen=failed
    fi
    wineserver -k 2>/dev/null || true
    unset WINEPATH

    # Failures known under Wine, each for its reason; any other failure fails the run.
    #  - a fixed-size box's frame: Qt's windows platform takes the invisible resize borders of
    #    Windows 10 off each side and the bottom of the frame it reckons, and Wine's frames have
    #    none, so Qt reports margins of (-1, 22, -1, -1) around a box that Wine draws with a 3-pixel
    #    frame (measured on the screen): the frame Qt reports is narrower than the client area.
    known_failures=(
        tst_InputQuery::frameIsCentred
    )
    if [ $suite -ne 0 ]; then
        failed=$(sed -n 's/^FAIL!  : \([A-Za-z_0-9]*::[A-Za-z_0-9]*\).*/\1/p' "$work/ctest.log" | sort -u)
        unknown=$(comm -23 <(echo "$failed") <(printf '%s\n' "${known_failures[@]}" | sort))
        crashed=$(grep -E 'Test +#.*(Timeout|Exception|SEGFAULT|Not Run|Child aborted)' "$work/ctest.log" || true)
        if [ -n "$unknown" ] || [ -n "$crashed" ] || [ -z "$failed" ]; then
            cat "$work/ctest.log" >&2
            echo "FAIL: the suite under Wine: ${unknown:-a test did not finish} $crashed" >&2
            suite=2
        else
            echo "windows-test: $(sed -n 's/^.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 of \2/p' "$work/ctest.log") test programs stopped only at known failures under Wine:" $failed
            suite=0
        fi
    fi
    cp "$work/ctest.log" "$build/wine-ctest.log"
fi

# --- the executable, the zip, the faces ---------------------------------------------------------
# The application manifest: Windows 10 and 11, per-monitor DPI awareness.
for wanted in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a PerMonitorV2; do
    grep -aq "$wanted" "$build/stage/loopdemo-$version/loopdemo.exe" ||
        fail "loopdemo.exe's manifest does not name $wanted"
done
echo "PASS: loopdemo.exe's manifest: Windows 10 and 11, per-monitor DPI awareness"
licence_files=(NOTICE.txt licenses/loopdemo/LICENSE.txt licenses/Qt/LGPL-3.txt licenses/Qt/GPL-3.txt
    licenses/MinGW/gcc.txt licenses/MinGW/mingw-w64.txt)
zipped=$(unzip -Z1 "$build/loopdemo-$version-win64.zip")
for f in "${licence_files[@]}"; do
    grep -qx "loopdemo-$version/$f" <<<"$zipped" || fail "the zip has no $f"
done
# Every piece of third-party code that this Qt build compiles (scripts/qt-attributions.py) is
# named in the notice, with its licence files.
notice=$(unzip -p "$build/loopdemo-$version-win64.zip" "loopdemo-$version/NOTICE.txt")
while IFS=$'\t' read -r id name _; do
    grep -qF -- "$name" <<<"$notice" || fail "NOTICE.txt does not name $name ($id), which the Qt DLLs hold"
    [ ! -d "$qt_attributions/licenses/$id" ] || grep -q "^loopdemo-$version/licenses/Qt-3rdparty/$id/." <<<"$zipped" ||
        fail "the zip has no licence file of $name ($id)"
done <"$qt_attributions/attributions.txt"
echo "PASS: the zip carries the notice and the licences, of the third-party code in the Qt DLLs too ($(wc -l <"$qt_attributions/attributions.txt") pieces)"
# Every program file shipped (the executable, each DLL and plugin, Qt's translation) is named in
# the notice by its path in the folder, as the notice says what covers it: a Qt whose plugin
# has another name must not ship under the old one's line.
shipped=0
while IFS= read -r f; do
    f=${f#"loopdemo-$version/"}
    grep -qF -- "${f//\//\\}" <<<"$notice" || fail "NOTICE.txt does not name ${f//\//\\}, which the zip ships"
    shipped=$((shipped + 1))
done < <(grep -E '\.(exe|dll|qm)$' <<<"$zipped")
echo "PASS: the notice names each of the $shipped program files the zip ships"

if [ $installer_only -eq 0 ]; then
    # Started from drive C:, as from the Start menu, where Tahoma is only Wine's own: the design's
    # faces are found all the same (the window test's start checks them).
    echo "windows-test: the faces from drive C:, in a fresh prefix with Wine's own Tahoma alone"
    new_prefix faces no-tahoma
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d windows /f >/dev/null
    wine reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /d "$(winpath "$qt_prefix/plugins")" /f >/dev/null
    wineserver -w
    faces_log=$work/faces.log
    WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$runtime_dir");$(winpath "$pthread_dir")" \
        wine cmd /c "cd /d C:\ && $(winpath "$build/tst_window.exe") caption > $(winpath "$faces_log") 2>&1"
    wineserver -k 2>/dev/null || true
    grep -q '^Totals: [0-9]* passed, 0 failed' "$faces_log" ||
        { cat "$faces_log" >&2; fail "the design's faces started from drive C:"; }
    echo "PASS: Tahoma and Courier New found with the program started from drive C:"
fi

# --- 2. the installer ---------------------------------------------------------------------------
# No virtual desktop here: each Wine window is an X window, found by its caption as a user sees it.
echo "windows-test: the installer, in a fresh prefix"
new_prefix install
drive_c=$WINEPREFIX/drive_c
# Every file of the prefix, but Wine's own temporary files and logs, before the install and
# after the uninstall: the difference must be empty.
prefix_files() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -path './windows' -prune -o -print | sort)
}
prefix_files >"$work/before.txt"

setup=$build/loopdemo-$version-setup.exe
[ -f "$setup" ] || fail "no installer $setup"
# Into folders the install makes, which the uninstall must remove again, with the desktop
# shortcut that a silent install makes when asked.
target='C:\Schule\Apps\loopdemo'
target_unix=$drive_c/Schule/Apps/loopdemo
wine "$setup" /S /DESKTOP "/D=$target"
wineserver -w
[ -f "$target_unix/loopdemo.exe" ] || fail "the silent install put no loopdemo.exe in $target"
[ -f "$target_unix/Uninstall.exe" ] || fail "no uninstaller in $target"
[ -f "$target_unix/platforms/qwindows.dll" ] || fail "no windows platform plugin in $target"
[ -f "$target_unix/translations/qtbase_ru.qm" ] || fail "no Qt Russian texts in $target\\translations"
link=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Циклы\ с\ условием.lnk
[ -f "$link" ] || fail "no Start-menu entry «Циклы с условием»"
# (reg prints in the console's code page; the version and the uninstall command are ASCII.)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\loopdemo'
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" &&
    wine reg query "$uninstall_key" /v QuietUninstallString 2>/dev/null | grep -qF 'Uninstall.exe" /S' ||
    fail "no Add/Remove Programs entry"
[ -f "$drive_c/users/Public/Desktop/Циклы с условием.lnk" ] || fail "no desktop shortcut after /DESKTOP"
size=$(wine reg query "$uninstall_key" /v EstimatedSize 2>/dev/null | sed -n 's/.*REG_DWORD *0x\([0-9a-f]*\).*/\1/p')
((16#${size:-0} > 10000)) || fail "the Add/Remove entry gives no size (EstimatedSize ${size:-none})"
wine reg query "$uninstall_key" /v Publisher 2>/dev/null | grep -q 'loopdemo team' ||
    fail "the Add/Remove entry names no publisher"
for f in "${licence_files[@]}"; do
    [ -f "$target_unix/$f" ] || fail "the install folder has no $f"
done
echo "PASS: silent install into $target: program, uninstaller, licences, Start-menu entry, desktop shortcut, Add/Remove entry with size $((16#$size)) KB"
wineserver -w
no_menus_of_ours

# The visible X windows and their captions.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null || true; }
# wait_window CAPTION: waits until a window with exactly that caption shows, prints its id. (An
# NSIS installer's caption ends in the blank its page's empty subcaption leaves: not counted.)
wait_window() {
    local id
    for _ in $(seq 300); do
        for id in $(visible_windows); do
            [ "$(xdotool getwindowname "$id" 2>/dev/null | sed 's/ *$//')" = "$1" ] &&
                { echo "$id"; return; }
        done
        sleep 0.1
    done
    return 1
}

(cd "$target_unix" && exec wine "$target\\loopdemo.exe") >"$work/program.log" 2>&1 &
win=$(wait_window "Циклы с условием. Двоичная запись числа.") ||
    fail "the installed program shows no window with its exact caption"
echo "PASS: the installed program's window, by its exact caption"
sleep 1
import -window "$win" "$shots/window.png"

# Start, then Next: the first step asks for N in the input box, a second top-level window.
xdotool mousemove --window "$win" 44 583 click 1
sleep 0.5
xdotool mousemove --window "$win" 122 583 click 1
box=$(wait_window "Ввод целого числа") || fail "no input box with its exact caption"
sleep 1
# The screen, not the window: an X window's covered part does not read back as what covers it.
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/window-asking.png"
import -window "$box" "$shots/input-box.png"
# The box drawn, not black: mostly the light face colour, dark letters in its prompt row, and
# the white of its edit.
fx() { convert "$shots/input-box.png" "$@" info:; }
mean=$(fx -colorspace Gray -format '%[fx:mean]')
prompt_min=$(fx -crop 60%x30%+0+0 -colorspace Gray -format '%[fx:minima]')
white=$(fx -fill black +opaque white -colorspace Gray -format '%[fx:mean]')
awk -v m="$mean" -v p="$prompt_min" -v w="$white" 'BEGIN { exit !(m > 0.6 && p < 0.35 && w > 0.08) }' ||
    fail "the input box is not drawn: brightness $mean, darkest of the prompt row $prompt_min, white $white"
echo "PASS: the input box is drawn (brightness $mean, prompt ink $prompt_min, edit white $white)"
xdotool type --delay 50 13
xdotool key Return
for _ in $(seq 50); do visible_windows | grep -qx "$box" || break; sleep 0.1; done
visible_windows | grep -qx "$box" && fail "the input box stayed open after Enter"
echo "PASS: N typed into the box, the box closed"

# The trace table's save dialog (Windows' own), opened and cancelled as a teacher might: Qt's
# dialog writes its folder among the settings of every Qt program, which the program puts back
# (checked after the uninstall: no key of ours or of Qt's for this user).
# (No window manager here: a click gives a window the keyboard, as Wine's own windows get it.)
xdotool mousemove --window "$win" 440 40 click 1
xdotool key F12
table=$(wait_window "Трассировочная таблица") || fail "F12 opened no trace table"
sleep 1
xdotool mousemove --window "$table" 100 60 click 1
xdotool key ctrl+s
dialog=$(wait_window "Сохранить") || fail "Ctrl+S in the trace table opened no save dialog «Сохранить»"
sleep 1
import -window "$dialog" "$shots/save-dialog.png"
xdotool key Escape
for _ in $(seq 50); do visible_windows | grep -qx "$dialog" || break; sleep 0.1; done
visible_windows | grep -qx "$dialog" && fail "the save dialog stayed open after Escape"
echo "PASS: the save dialog opened from the trace table and cancelled (picture: save-dialog.png)"

# Closed as a user closes it (taskkill without /F asks the window to close), then uninstalled.
wine taskkill /IM loopdemo.exe >/dev/null 2>&1 || true
for _ in $(seq 50); do visible_windows | grep -qx "$win" || break; sleep 0.1; done
wineserver -w
prefix_files >"$work/installed.txt"
install_location() {
    wine reg query "$uninstall_key" /v InstallLocation 2>/dev/null | sed -n 's/.*REG_SZ *//p' | tr -d '\r'
}

# Each check below runs as soon as the installer returns, without waiting for Wine's other
# processes: what a deployment script's next command would find.
# Installed again over the install: the same files, and a file of the school's in the folder kept.
echo "notes" >"$target_unix/Notizen.txt"
wine "$setup" /S /DESKTOP "/D=$target" || fail "installing over the install: exit status $?"
prefix_files | grep -vx './Schule/Apps/loopdemo/Notizen.txt' | diff "$work/installed.txt" - ||
    fail "installing over the install changed the files installed"
[ -f "$target_unix/Notizen.txt" ] || fail "installing over the install removed the school's file"
echo "PASS: installed over the install in $target: the same files, the school's file kept"

# Installed into another folder: the install in $target goes, but the school's file, and
# exactly one install is left, the new one, without the old install's desktop shortcut.
# (Without /D= an install goes where the previous one is.)
other='C:\Apps\loopdemo'
other_unix=$drive_c/Apps/loopdemo
wine "$setup" /S "/D=$other" || fail "installing into another folder: exit status $?"
[ -f "$other_unix/loopdemo.exe" ] || fail "the install into $other put no loopdemo.exe"
left=$(cd "$drive_c" && find Schule -type f 2>/dev/null || true)
[ "$left" = Schule/Apps/loopdemo/Notizen.txt ] || fail "the previous install in $target left: $left"
[ -e "$drive_c/users/Public/Desktop/Циклы с условием.lnk" ] && fail "the previous install's desktop shortcut is left"
[ "$(install_location)" = "$other" ] || fail "the Add/Remove entry names $(install_location), not $other"
rm -r "$drive_c/Schule"
extra=$(prefix_files | comm -13 "$work/before.txt" - | grep -v -e '^./Apps' -e 'Programs/Циклы с условием.lnk$' || true)
[ -z "$extra" ] || fail "besides the one install in $other there is: $extra"
echo "PASS: installed into $other over the install in $target: one install, the new one"

# All or nothing: with the program open, neither a reinstall nor an uninstall, by setup.exe
# /S /UNINSTALL or by Uninstall.exe /S as Add/Remove Programs runs it, removes anything: every
# file, the Start-menu shortcut and the Add/Remove entry are as they were, and the first two
# say so in their exit status (2).
whole_install() {
    prefix_files | diff "$work/installed-other.txt" - >&2 &&
        [ "$(wine reg query "$uninstall_key" 2>/dev/null)" = "$(cat "$work/entry-other.txt")" ] &&
        [ -f "$link" ]
}
prefix_files >"$work/installed-other.txt"
wine reg query "$uninstall_key" >"$work/entry-other.txt" 2>/dev/null
(cd "$other_unix" && exec wine "$other\\loopdemo.exe") >>"$work/program.log" 2>&1 &
win=$(wait_window "Циклы с условием. Двоичная запись числа.") || fail "the program in $other shows no window"
status=0
wine "$setup" /S "/D=$other" || status=$?
[ "$status" -eq 2 ] || fail "a reinstall with the program open: exit status $status, not 2"
whole_install || fail "a reinstall with the program open changed the install (above)"
echo "PASS: a reinstall with the program open: exit status 2, every file, the shortcut and the entry as they were"
status=0
wine "$setup" /S /UNINSTALL || status=$?
[ "$status" -eq 2 ] || fail "/UNINSTALL with the program open: exit status $status, not 2"
whole_install || fail "/UNINSTALL with the program open changed the install (above)"
echo "PASS: setup.exe /S /UNINSTALL with the program open: exit status 2, the install whole"
# Uninstall.exe returns at once and runs on from a copy of itself (Au_.exe): waited for here.
wine "$other\\Uninstall.exe" /S
for _ in $(seq 100); do pgrep -f 'Au_\.exe' >/dev/null || break; sleep 0.2; done
pgrep -f 'Au_\.exe' >/dev/null && fail "Uninstall.exe /S still runs after 20 s"
whole_install || fail "Uninstall.exe /S with the program open changed the install (above)"
echo "PASS: Uninstall.exe /S with the program open: the install whole"
wine taskkill /IM loopdemo.exe >/dev/null 2>&1 || true
for _ in $(seq 50); do visible_windows | grep -qx "$win" || break; sleep 0.1; done
wineserver -w

# /UNINSTALL returns when every file is gone.
status=0
wine "$setup" /S /UNINSTALL || status=$?
[ "$status" -eq 0 ] || fail "setup.exe /S /UNINSTALL: exit status $status"
left=$(prefix_files | comm -13 "$work/before.txt" -)
[ -z "$left" ] || fail "setup.exe /S /UNINSTALL returned with files left: $left"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "setup.exe /S /UNINSTALL left the Add/Remove entry"
echo "PASS: setup.exe /S /UNINSTALL returned with no file, no folder and no Add/Remove entry left"
status=0
wine "$setup" /S /UNINSTALL || status=$?
[ "$status" -eq 0 ] || fail "setup.exe /S /UNINSTALL with nothing installed: exit status $status"
echo "PASS: setup.exe /S /UNINSTALL with nothing installed: exit status 0"

# Uninstall.exe /S, as Add/Remove Programs runs it: it returns at once and runs on from a copy
# of itself in the temporary folder. An install run straight after it waits for that copy, and
# is whole once both are over.
wine "$setup" /S /DESKTOP "/D=$target"
wineserver -w
wine "$target\\Uninstall.exe" /S
wine "$setup" /S /DESKTOP "/D=$target" || fail "installing straight after Uninstall.exe /S: exit status $?"
wineserver -w
prefix_files | diff "$work/installed.txt" - || fail "installing straight after Uninstall.exe /S left another install"
wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "installing straight after Uninstall.exe /S left no Add/Remove entry"
echo "PASS: Uninstall.exe /S, then at once setup.exe /S: the whole install and its entry"
wine "$target\\Uninstall.exe" /S
wineserver -w
prefix_files >"$work/after.txt"
left=$(comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$left" ] || fail "the uninstaller left files behind: $left"
wine reg query "$uninstall_key" >/dev/null 2>&1 &&
    fail "the Add/Remove Programs entry is still there"
echo "PASS: silent uninstall: no file and no folder of the install left, no Add/Remove entry"
for key in 'HKCU\Software\QtProject' 'HKCU\Software\loopdemo' 'HKCU\Software\loopdemo team'; do
    wine reg query "$key" >/dev/null 2>&1 && fail "after the uninstall the user still has $key"
done
echo "PASS: after the uninstall no key of ours or of Qt's for the user (HKCU\Software\QtProject, loopdemo)"

# A deployment tool that quotes /D= for the spaces in its path, as NSIS does not expect: the
# install goes where it says all the same, and the uninstall removes the folders it made.
printf '%s /S "/D=C:\\Path with spaces\\loopdemo"\r\n' "$(winpath "$setup")" >"$drive_c/quoted-d.bat"
status=0
wine cmd /c 'C:\quoted-d.bat' >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] && [ -f "$drive_c/Path with spaces/loopdemo/loopdemo.exe" ] ||
    fail "setup.exe /S \"/D=C:\\Path with spaces\\loopdemo\" (exit status $status) did not install there"
[ ! -e "$drive_c/Program Files/loopdemo" ] || fail "the quoted /D= install went to Program Files too"
wine "$setup" /S /UNINSTALL || fail "uninstalling the install in C:\\Path with spaces: exit status $?"
[ ! -e "$drive_c/Path with spaces" ] || fail "the uninstall left C:\\Path with spaces"
rm -f "$drive_c/quoted-d.bat"
echo "PASS: a quoted \"/D=C:\\Path with spaces\\loopdemo\" installs there, and its uninstall removes the folders it made"

# The installer as a user sees it, in Russian, its first page the program's licence; and on
# Windows older than 10 it stops with a message instead of installing.
(exec wine "$setup") >/dev/null 2>&1 &
page=$(wait_window "Установка программы «Циклы с условием»") ||
    fail "the installer shows no window «Установка программы «Циклы с условием»»"
sleep 1
import -window "$page" "$shots/installer-licence.png"
echo "PASS: the installer's window «Установка программы «Циклы с условием»» (picture: installer-licence.png)"
# Every page as a user goes through them, each pictured for a look at its texts in Wine's
# fonts: Enter presses each page's default button («Принимаю», «Установить», «Готово»).
xdotool mousemove --window "$page" 10 10 click 1
xdotool key Return
sleep 1
import -window "$page" "$shots/installer-folder.png"
xdotool key Return
for _ in $(seq 100); do [ -f "$drive_c/Program Files/loopdemo/Uninstall.exe" ] && break; sleep 0.2; done
sleep 2
import -window "$page" "$shots/installer-finish.png"
# «Готово» with «Запустить программу» unticked: the program is not what is looked at here.
xdotool key space Return
for _ in $(seq 50); do visible_windows | grep -qx "$page" || break; sleep 0.1; done
wineserver -w
(exec wine 'C:\Program Files\loopdemo\Uninstall.exe') >/dev/null 2>&1 &
page=$(wait_window "Удаление программы «Циклы с условием»") ||
    fail "the uninstaller shows no window «Удаление программы «Циклы с условием»»"
sleep 1
import -window "$page" "$shots/uninstaller-confirm.png"
xdotool mousemove --window "$page" 10 10 click 1
xdotool key Return
for _ in $(seq 100); do [ -f "$drive_c/Program Files/loopdemo/loopdemo.exe" ] || break; sleep 0.2; done
sleep 1
import -window "$page" "$shots/uninstaller-done.png"
echo "PASS: the installer's and the uninstaller's pages (pictures: installer-*.png, uninstaller-*.png)"
wineserver -k 2>/dev/null || true
new_prefix windows7
wine winecfg -v win7 >/dev/null 2>&1
wineserver -w
status=0
wine "$setup" /S '/D=C:\old' || status=$?
wineserver -w
[ ! -e "$WINEPREFIX/drive_c/old" ] && [ "$status" -ne 0 ] ||
    fail "the installer installed on Windows 7 (exit status $status)"
echo "PASS: on Windows 7 the installer stops (exit status $status) and installs nothing"
no_menus_of_ours
echo "PASS: nothing written outside the Wine prefixes into the user's menus, icons, MIME types, desktop"
echo "windows-test: screenshots in $shots; the suite's log in $build/wine-ctest.log"
[ $suite -eq 0 ] && [ $small_screen = passed ] || fail "the suite under Wine failed"
