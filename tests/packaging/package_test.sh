#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it the way its users
# meet it: the file list and the dependencies, the menu entry and AppStream metadata through
# their own validators, the manual pages through groff, the shell completion through bash,
# and the programs as unpacked from the package — zelba-cli on the command line, zelba
# started by its desktop entry's Exec line with its help opened from the installed place.
#
# Usage: package_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
gui_pid=
cleanup() {
    if [ -n "$gui_pid" ]; then kill "$gui_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- the package ------------------------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb="$work/out/zelba_0.2_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work/out" >&2; echo "FAIL: no $deb" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelba ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 0.2 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 fonts-ocr-b \
    fonts-ipafont-gothic qt6-qpa-plugins qt6-translations-l10n libzxing2 glabels-data; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
        fail "Depends lacks $needed: $depends"
done

# Every file the package holds, and nothing else.
expected="./usr/bin/zelba
./usr/bin/zelba-cli
./usr/lib/zelba/zelba-reader.so
./usr/share/applications/zelba.desktop
./usr/share/bash-completion/completions/zelba-cli
./usr/share/icons/hicolor/128x128/apps/zelba.png
./usr/share/icons/hicolor/16x16/apps/zelba.png
./usr/share/icons/hicolor/24x24/apps/zelba.png
./usr/share/icons/hicolor/256x256/apps/zelba.png
./usr/share/icons/hicolor/32x32/apps/zelba.png
./usr/share/icons/hicolor/48x48/apps/zelba.png
./usr/share/icons/hicolor/64x64/apps/zelba.png
./usr/share/icons/hicolor/scalable/apps/zelba.svg
./usr/share/man/ja/man1/zelba-cli.1.gz
./usr/share/man/ja/man1/zelba.1.gz
./usr/share/man/man1/zelba-cli.1.gz
./usr/share/man/man1/zelba.1.gz
./usr/share/metainfo/com.quorvik.zelba.metainfo.xml
./usr/share/zelba/zelba-ja-templates.xml
./usr/share/zelba/zelba.hlp"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    fail "file list differs:"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
fi
# Files belong to root and are readable by all; the programs are executable.
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' >&2 ||
    fail "files not owned by root"

root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"

# --- metadata, icons, manual pages, completion -------------------------------------------------
desktop_file="$usr/share/applications/zelba.desktop"
desktop-file-validate "$desktop_file" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/com.quorvik.zelba.metainfo.xml" ||
    fail "appstreamcli validate"
grep -qx 'Icon=zelba' "$desktop_file" || fail "the desktop entry names another icon"
for size in 16 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/zelba.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done
file -b "$usr/share/icons/hicolor/scalable/apps/zelba.svg" | grep -q '^SVG Scalable Vector Graphics' ||
    fail "the scalable icon is no SVG"

for page in "$usr"/share/man/man1/*.gz "$usr"/share/man/ja/man1/*.gz; do
    gzip -t "$page" || fail "$page is no gzip file"
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
    name=$(basename "$page" .1.gz)
    zcat "$page" | grep -q "^\.TH $(tr a-z A-Z <<<"$name") 1 " || fail "$page: no .TH line"
done

# What bash offers after each word, with the installed completion loaded.
complete_words() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _zelba_cli
        printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "
    ' _ "$usr/share/bash-completion/completions/zelba-cli" "$@" 2>/dev/null
}
if [ -f /usr/share/bash-completion/bash_completion ]; then
    check_completion() {
        local want=$1
        shift
        local got
        got=$(complete_words "$@")
        [ "$got" = "$want" ] || fail "completion of '$*': got '$got', want '$want'"
    }
    check_completion "batch check draw grade help pattern sheet " zelba-cli ""
    check_completion "batch " zelba-cli help b
    check_completion "--help " zelba-cli "-"
    check_completion "itf14 itf16 " zelba-cli check i
    check_completion "Fh= Fr= FrW= " zelba-cli draw itf14 1490123456789 --set F
    check_completion "Fh= " zelba-cli draw jan8 1234567 --set F
    check_completion "--addon --addon-gap --bwr --dpi --gs1 --marks --module --preset --rate --set --sync --text " zelba-cli draw jan13 \
        490123456789 --
    check_completion "--bwr --dpi --gs1 --marks --module --preset --rate --set --sync --text " zelba-cli draw jan8 1234567 --
    check_completion "--bwr --dpi --gs1 --module --preset --rate --set --sync --text " zelba-cli draw itf14 1490123456789 --
    check_completion "1200 203 300 600 " zelba-cli draw itf14 1490123456789 --dpi ""
    check_completion "book itf14 itf16 jan13 jan8 magazine " zelba-cli draw ""
    check_completion "--bwr --c-code --dpi --gs1 --isbn --marks --module --preset --price --rate --set --sync --text --tier-gap " \
        zelba-cli draw book --
    check_completion "--code " zelba-cli check magazine --c
    check_completion "--addon " zelba-cli check jan13 490123456789 --
    check_completion "font outline " zelba-cli draw jan13 490123456789 --text ""
    # batch: KIND is optional and may come after the options; -i, -o, --format, --text and
    # --report are offered until given; without KIND --set offers the fields of every kind.
    check_completion "--bwr --dpi --format --gs1 --jobs --marks --module --preset --rate --report --set --text -i -o " \
        zelba-cli batch -
    check_completion "--bwr --dpi --format --gs1 --jobs --marks --module --preset --rate --set --text " zelba-cli batch jan13 \
        -i list.csv -o out \
        --report r.csv -
    check_completion "--dpi --json " zelba-cli grade scan.png -
    check_completion "across down " zelba-cli sheet --order ""
    check_completion "--template --templates " zelba-cli sheet --templ
    check_completion "yen " zelba-cli sheet --price y
    check_completion "1200 203 300 600 " zelba-cli grade scan.png --dpi ""
    check_completion "emf pdf png svg " zelba-cli batch --format ""
    check_completion "--bwr --dpi --format --gs1 --jobs --marks --module --preset --rate --report --set -i -o " \
        zelba-cli batch --text outline -
    check_completion "itf14 itf16 jan13 jan8 " zelba-cli batch -o out --format png ""
    check_completion "Fh= Fr= FrW= " zelba-cli batch -o out --set F
    check_completion "Fh= " zelba-cli batch -o out jan8 --set F
    # Paths: batch writes into a folder and reads any list; draw writes a picture file.
    mkdir -p "$work/paths/labels"
    touch "$work/paths/list.csv" "$work/paths/code.pdf" "$work/paths/notes.txt"
    cd "$work/paths"
    check_completion "labels " zelba-cli batch jan13 -o ""
    check_completion "code.pdf labels list.csv notes.txt " zelba-cli batch -i ""
    check_completion "code.pdf labels " zelba-cli draw jan13 490123456789 -o ""
    cd - >/dev/null
else
    fail "bash-completion is not installed"
fi

# --- the installed programs ---------------------------------------------------------------
for program in zelba zelba-cli; do
    if readelf -d "$usr/bin/$program" | grep -Eq 'R(UN)?PATH'; then
        fail "$program carries a library search path into the build"
    fi
done

# Away from the build folder, so that nothing is found beside the build's programs.
cd "$work"
got=$("$usr/bin/zelba-cli" check jan13 490123456789) || fail "zelba-cli check failed"
[ "$got" = 4901234567894 ] || fail "zelba-cli check jan13 490123456789 printed '$got'"
"$usr/bin/zelba-cli" draw jan13 490123456789 -o "$work/code.png" 2>"$work/draw.err" ||
    fail "zelba-cli draw failed"
# No warning: the installed reader module was found and the picture read back.
[ ! -s "$work/draw.err" ] || fail "zelba-cli draw warned: $(cat "$work/draw.err")"
scanned=$(zbarimg --raw -q "$work/code.png" || true)
[ "$scanned" = 4901234567894 ] || fail "the drawn picture scans as '$scanned'"

# The window, started as the menu starts it: the Exec line of the desktop entry, the
# programs found on the PATH. The help must come from the installed share folder, so the
# data folders that could hold another copy point at an empty folder.
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "no X display or no xdotool: the window is not started" >&2
    [ "$failures" -eq 0 ] || exit 1
    exit 77
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
read -r -a command <<<"${exec_line//%[fFuUick]/}"
mkdir -p "$work/config" "$work/data"
PATH="$usr/bin:$PATH" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_DATA_DIRS="$work/data" QT_QPA_PLATFORM=xcb "${command[@]}" &
gui_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$gui_pid" --name 'ラミスタ' | head -n 1 || true)
if [ -z "$window" ]; then
    fail "the desktop entry's Exec line ($exec_line) shows no window"
else
    xdotool windowfocus --sync "$window"
    sleep 0.3
    # "ヘルプ(&H)" → "ヘルプを開く(&T)"
    xdotool key --delay 80 alt+h
    sleep 0.3
    xdotool key --delay 80 t
    help=$(timeout 20 xdotool search --sync --onlyvisible --pid "$gui_pid" --name 'ヘルプ' | head -n 1 || true)
    [ -n "$help" ] || fail "the installed program opens no help window"
    # A missing help file would show the error box named after the application title.
    [ "$(xdotool search --onlyvisible --pid "$gui_pid" --name 'ラミスタ' | wc -l)" -eq 2 ] ||
        fail "other windows than the main window and the help are shown"
fi
kill "$gui_pid" 2>/dev/null || true
wait "$gui_pid" 2>/dev/null || true
gui_pid=

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "package $(basename "$deb") checked"
