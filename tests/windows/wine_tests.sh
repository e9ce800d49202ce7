#!/usr/bin/env bash
# The Windows zelba-cli under wine: the table of cases.txt against the Linux zelba-cli,
# then what only Windows' side keeps: a batch into a folder holding a link writes nothing
# outside it, a console Ctrl+C leaves no temporary name, the font's caches go under
# %LOCALAPPDATA%, the portable zip's program, alone in a fresh wine prefix, draws a
# JAN-13 that zbar reads, and without its ipag.ttf refuses a sheet's text lines.
#   tests/windows/wine_tests.sh LINUX_CLI WINDOWS_EXE ZIP WORK_FOLDER
set -euo pipefail
linux="$(realpath "$1")"
windows="$(realpath "$2")"
zip_file="$(realpath "$3")"
mkdir -p "$4"
work="$(realpath "$4")"
here="$(cd "$(dirname "$0")" && pwd)"

export WINEPREFIX="$work/wine" WINEDEBUG=-all
# wine turns the arguments' and file names' bytes into UTF-16 by the locale's character
# set: UTF-8, also where a case asks for Japanese messages (LANG=ja_JP.UTF-8 on a
# machine without that locale would leave wine with ASCII).
export LANG=C.UTF-8 LC_CTYPE=C.UTF-8
unset LC_ALL LC_MESSAGES

failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

linux_cli() { "$linux" "$@"; }
windows_cli() { wine "$windows" "$@"; }

# The wine prefix is made on the first run (some seconds) and kept in the build tree.
wine "$windows" check jan13 490123456789 >/dev/null 2>&1 || true

cases="$(mktemp -d "$work/cases.XXXXXX")"
trap 'rm -rf "$cases"' EXIT
fixtures="$cases/fixtures"
mkdir -p "$fixtures/empty" "$fixtures/folder.svg"
# A mixed list: every kind, a Japanese name, an add-on, a book and a magazine, a CRLF line
# and one refused line (too few digits).
printf '%s\n' '# a mixed list' 490123456789 'jan8,4901234,小さい' '"itf14","1490123456789","箱"' \
  12345 'jan13,4901234567894+12345,アドオン' 'book,978-4-06-123456-7,0093,1500,本' \
  'magazine,12345,06,6,580' >"$fixtures/list.txt"
printf 'itf16,12345678901234,改行\r\n' >>"$fixtures/list.txt"
"$linux" draw jan13 490123456789 -o "$fixtures/scan.png" --rate 300 2>/dev/null
cp "$fixtures/list.txt" "$fixtures/一覧.txt"
cp "$fixtures/scan.png" "$fixtures/読み取り.png"
# Product lists for sheet: LibreOffice's CSV as it is (UTF-8); the same in Shift_JIS as
# Japanese Excel saves it, under a Japanese name; the workbook, under a Japanese name too
# (minizip opens it through our file functions); a list with a row refused (too few
# digits) between two that print; and a CP932 list whose third line holds a pair the code
# page leaves undefined (0x85 0x40), which Windows' tables must refuse as iconv's do.
lists="$here/../data/lists"
cp "$lists/products_libreoffice.csv" "$fixtures/products.csv"
iconv -f UTF-8 -t CP932 "$lists/products_libreoffice.csv" >"$fixtures/商品.csv"
cp "$lists/products_libreoffice.xlsx" "$fixtures/商品.xlsx"
printf 'JAN,商品名,価格\r\n4901234567894,緑茶,128\r\n12345,壊れた行,100\r\n49123456,水,98\r\n' \
  >"$fixtures/refused.csv"
printf 'JAN,name\n4901234567894,\x82\xa0\n49123456,\x85\x40\n4912345678904,\x92\x83\n' >"$fixtures/未定義.csv"
echo old >"$fixtures/old.svg"
echo left >"$fixtures/.zelba-tmp-4194305-0"

# Whether two folders hold the same files: SVG, EMF, PDF and the rest byte for byte, PNG
# pixel for pixel.
same_files() {
  local a="$1" b="$2" name
  if [ "$(cd "$a" && find . -type f | sort)" != "$(cd "$b" && find . -type f | sort)" ]; then
    echo "different files: $(cd "$a" && find . -type f | sort | tr '\n' ' ')/ $(cd "$b" && find . -type f | sort | tr '\n' ' ')"
    return 1
  fi
  while IFS= read -r name; do
    case "$name" in
      *.png)
        if [ "$(compare -metric AE "$a/$name" "$b/$name" null: 2>&1)" != 0 ]; then
          echo "$name: other pixels"
          return 1
        fi
        ;;
      *)
        if ! cmp -s "$a/$name" "$b/$name"; then
          echo "$name: other bytes"
          return 1
        fi
        ;;
    esac
  done < <(cd "$a" && find . -type f | sort)
}

run_case() {
  local name="$1" status="$2" environment="$3" arguments="$4" side got
  for side in linux windows; do
    mkdir -p "$cases/$name/$side"
    cp -r "$fixtures/." "$cases/$name/$side/"
    got=0
    (
      cd "$cases/$name/$side"
      [ "$environment" = - ] || export "${environment?}"
      eval "${side}_cli $arguments" >../$side.out 2>../$side.err
    ) || got=$?
    echo "$got" >"$cases/$name/$side.status"
  done
  local dir="$cases/$name" why
  for side in linux windows; do
    if [ "$(cat "$dir/$side.status")" != "$status" ]; then
      fail "$name" "$side exit status $(cat "$dir/$side.status"), not $status: $(head -c 300 "$dir/$side.err")"
      return
    fi
  done
  cmp -s "$dir/linux.out" "$dir/windows.out" || { fail "$name" "other stdout: $(diff "$dir/linux.out" "$dir/windows.out" | head -5)"; return; }
  cmp -s "$dir/linux.err" "$dir/windows.err" || { fail "$name" "other stderr: $(diff "$dir/linux.err" "$dir/windows.err" | head -5)"; return; }
  why="$(same_files "$dir/linux" "$dir/windows")" || { fail "$name" "$why"; return; }
  echo "ok $name"
}

count=0
while IFS='|' read -r name status environment arguments; do
  name="$(echo "$name" | xargs)"
  [ -z "$name" ] || [[ "$name" == \#* ]] && continue
  run_case "$name" "$(echo "$status" | xargs)" "$(echo "$environment" | xargs)" "$(echo "$arguments" | sed 's/^ *//; s/ *$//')"
  count=$((count + 1))
done <"$here/cases.txt"

# A batch into a folder whose names are links to files and folders outside it: nothing
# outside changes, and no temporary name stays. wine 8 shows a POSIX symbolic link as
# what it leads to, not as a reparse point, and makes no junction (mklink /J fails): the
# link to a file is replaced by the picture, never followed, and the one to a folder
# refused.
links="$cases/links"
mkdir -p "$links/outside/folder" "$links/out"
echo keep >"$links/outside/kept.svg"
ln -s ../outside/kept.svg "$links/out/4901234567894.svg"
ln -s ../outside/folder "$links/out/49012347.svg"
ln -s ../outside/made.svg "$links/out/14901234567891.svg"
printf '490123456789\njan8,4901234\nitf14,1490123456789\n' >"$links/list.txt"
(cd "$links" && windows_cli batch jan13 -i list.txt -o out >/dev/null 2>"$links/err") || true
if [ "$(cat "$links/outside/kept.svg")" != keep ] || [ -n "$(ls -A "$links/outside/folder")" ] ||
   [ -e "$links/outside/made.svg" ] || [ -n "$(ls -A "$links/out" | grep '^\.zelba-tmp-' || true)" ]; then
  fail batch-links "wrote outside its folder: $(ls -lR "$links/outside" | tr '\n' ' ')"
else
  echo "ok batch-links"
fi

# A console Ctrl+C in the middle of a batch (wine turns the SIGINT of its process into
# the console's CTRL_C_EVENT): the summary says so, the program ends as Windows ends a
# program by Ctrl+C (STATUS_CONTROL_C_EXIT, 0xC000013A, whose low byte the shell sees),
# and no temporary name stays in the folder.
interrupt="$cases/interrupt"
mkdir -p "$interrupt"
seq -f '49%010g' 0 19999 >"$interrupt/list.txt"
wine "$windows" batch jan13 -i "$interrupt/list.txt" -o "$interrupt/out" --format png --jobs 2 \
  >"$interrupt/out.txt" 2>"$interrupt/err.txt" &
batch=$!
for _ in $(seq 1 200); do
  [ "$(ls "$interrupt/out" 2>/dev/null | wc -l)" -ge 20 ] && break
  sleep 0.05
done
kill -INT "$batch"
status=0
wait "$batch" || status=$?
written="$(ls "$interrupt/out" | grep -vc '^\.zelba-tmp-' || true)"
if [ "$status" != 58 ] || ! grep -q 'stopped by a signal' "$interrupt/out.txt" ||
   ls -A "$interrupt/out" | grep -q '^\.zelba-tmp-' || [ "$written" -ge 20000 ]; then
  fail ctrl-c "status $status, $written files, $(cat "$interrupt/out.txt" "$interrupt/err.txt" | head -3 | tr '\n' ' ')$(ls -A "$interrupt/out" | grep '^\.zelba-tmp-' | head -3 | tr '\n' ' ')"
else
  echo "ok ctrl-c ($written of 20000 written)"
fi

# A console Ctrl+C while a batch waits for its next line from a silent pipe ends it as
# promptly, after its one file.
waiting="$cases/waiting"
mkdir -p "$waiting"
mkfifo "$waiting/list"
wine "$windows" batch jan13 -o "$waiting/out" <"$waiting/list" >"$waiting/out.txt" 2>&1 &
batch=$!
exec {writer}>"$waiting/list"
echo 490123456789 >&"$writer"
for _ in $(seq 1 200); do
  [ -e "$waiting/out/4901234567894.svg" ] && break
  sleep 0.05
done
kill -INT "$batch"
status=0
wait "$batch" || status=$?
exec {writer}>&-
if [ "$status" != 58 ] || ! grep -q 'stopped by a signal: 1 written' "$waiting/out.txt"; then
  fail ctrl-c-waiting "status $status: $(cat "$waiting/out.txt")"
else
  echo "ok ctrl-c-waiting"
fi

# A sheet run ended by a console Ctrl+C once its spool is under way leaves no PDF, no
# report and no spool in %TEMP% (deleted by the system as its handle closes), and ends as
# a batch does.
spool_folder="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
sheet="$cases/sheet-ctrl-c"
mkdir -p "$sheet"
(echo JAN && seq -f '49%010g' 0 1999) >"$sheet/list.csv"
wine "$windows" sheet --template a-one:28315 --rate 40 -i "$sheet/list.csv" -o "$sheet/sheet.pdf" \
  --report "$sheet/report.csv" >"$sheet/out.txt" 2>&1 &
run=$!
for _ in $(seq 1 200); do
  ls "$spool_folder" 2>/dev/null | grep -q '^zlb.*\.tmp$' && break
  sleep 0.05
done
kill -INT "$run"
status=0
wait "$run" || status=$?
# The spool is deleted as its handle closes: wine's server closes the ended process's
# handles a moment after the process has gone, so it is given a second to do so.
for _ in $(seq 1 20); do
  ls "$spool_folder" 2>/dev/null | grep -q '^zlb.*\.tmp$' || break
  sleep 0.05
done
if [ "$status" != 58 ] || [ -e "$sheet/sheet.pdf" ] || [ -e "$sheet/report.csv" ] ||
   ls "$spool_folder" 2>/dev/null | grep -q '^zlb.*\.tmp$' || ls -A "$sheet" | grep -q '^\.zelba-tmp-'; then
  fail sheet-ctrl-c "status $status: $(ls -A "$sheet" "$spool_folder" | tr '\n' ' ')"
else
  echo "ok sheet-ctrl-c"
fi

# A reader of the messages that goes away stops a batch as a broken pipe stops it on
# Linux, with the status a shell gives a program ended by SIGPIPE.
pipe="$cases/pipe"
mkdir -p "$pipe"
seq 1 5000 >"$pipe/bad.txt"
status=0
wine "$windows" batch jan13 -i "$pipe/bad.txt" -o "$pipe/out" >"$pipe/out.txt" \
  2> >(head -c 100 >/dev/null) || status=$?
if [ "$status" != 141 ] || ! grep -q 'stopped by a signal' "$pipe/out.txt"; then
  fail closed-pipe "status $status: $(cat "$pipe/out.txt")"
else
  echo "ok closed-pipe"
fi

# The font's metrics cache is under %LOCALAPPDATA%\zelba.
if find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/zelba/symbol-font-metrics' | grep -q .; then
  echo "ok font-cache"
else
  fail font-cache "no symbol-font-metrics under %LOCALAPPDATA%\\zelba"
fi

# The zip's folder alone in a fresh wine prefix draws a JAN-13 PNG that zbar reads.
portable="$cases/portable"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip_file")
folder="$(ls -d "$portable"/zelba-cli-*)"
if (cd "$portable" && WINEPREFIX="$portable/wine" wine "$folder/zelba-cli.exe" draw jan13 490123456789 -o code.png 2>"$portable/err") &&
   [ "$(zbarimg -q --raw "$portable/code.png" 2>/dev/null)" = 4901234567894 ] &&
   [ -z "$(find "$folder" -iname '*.dll')" ]; then
  echo "ok portable-zip"
else
  fail portable-zip "the zip's zelba-cli.exe did not draw a readable JAN-13 alone: $(tail -3 "$portable/err")"
fi
# The zip's folder without ipag.ttf: a sheet with text lines is refused naming the face and
# where it was looked for, status 2, with no PDF or report; a list of codes alone prints.
faceless="$cases/faceless"
mkdir -p "$faceless"
cp -r "$folder" "$faceless/zelba"
rm "$faceless/zelba/ipag.ttf"
cp "$fixtures/products.csv" "$faceless/"
status=0
(cd "$faceless" && WINEPREFIX="$portable/wine" wine zelba/zelba-cli.exe sheet --template a-one:28315 \
  --rate 40 -i products.csv -o sheet.pdf --report report.csv >out.txt 2>err.txt) || status=$?
if [ "$status" != 2 ] || [ -s "$faceless/out.txt" ] || [ "$(wc -l <"$faceless/err.txt")" != 1 ] ||
   ! grep -q "^zelba-cli: the text lines need the face IPA Gothic, which cannot be read from '.*zelba\\\\ipag.ttf': No such file or directory\$" "$faceless/err.txt" ||
   [ -e "$faceless/sheet.pdf" ] || [ -e "$faceless/report.csv" ]; then
  fail sheet-without-face "status $status: $(cat "$faceless/err.txt") $(ls "$faceless" | tr '\n' ' ')"
elif ! (cd "$faceless" && WINEPREFIX="$portable/wine" wine zelba/zelba-cli.exe sheet --template a-one:28315 \
          --rate 40 -i products.csv -o codes.pdf --columns code=1 >/dev/null 2>&1) ||
     [ ! -s "$faceless/codes.pdf" ]; then
  fail sheet-without-face "a list of codes alone did not print without the face"
else
  echo "ok sheet-without-face"
fi

# The fresh prefix's wine server writes its registry as it ends: it ends before the prefix goes.
WINEPREFIX="$portable/wine" wineserver -w

echo "wine: $((count + 8)) cases, $failures failed"
[ "$failures" -eq 0 ]
