#!/usr/bin/env bash
# Builds zelba-cli, the tests of the store, of the main window's creation, load and close,
# of the pictures (the symbol font, rasters, PNG files), of the label sheets and of the
# window's label-sheet dialog (its sheets filled, painted and printed), with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-san/, and runs them with the fuzz tests and with
# zelba-cli's draw and batch in every format: any overflow, bad memory access or leak
# stops the program and fails. Leaks inside system libraries are suppressed, each named
# and explained in scripts/lsan-suppressions.txt.
# Only these targets are built, to keep the test run short.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(zelba-cli store_writer settings_store_tests settings_process_tests window_settings_tests
         form1_settings_tests ui_window_tests picture_tests font_tests render_tests render_qt_tests
         labels_tests label_dialog_tests fuzz_tests)
if [ ! -f build-san/CMakeCache.txt ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELBA_SANITIZE=ON \
    -DZELBA_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build build-san --target "${targets[@]}"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
for test in "${targets[@]:2}"; do
  echo "== $test (sanitizers)"
  # The help file is built with the program, which this folder does not build.
  build-san/bin/"$test" --gtest_brief=1 --gtest_filter='-Help.TheBuiltHelpFile*'
done

# draw and batch as users run them, every kind and format, and a label sheet, with leak
# detection: each must end with status 0 and write its files.
echo "== zelba-cli draw, batch and sheet (sanitizers, leak detection)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli=build-san/bin/zelba-cli
printf 'jan13,490123456789\njan8,4901234\nitf14,1490123456789\nitf16,14901234567891\n' >"$work/list.csv"
printf 'jan13,490123456789+12\nmagazine,12345,06,6,580\nbook,4061234560,0093,1500\n' >>"$work/list.csv"
for format in svg emf png pdf; do
  "$cli" draw jan13 490123456789 -o "$work/draw.$format"
  "$cli" draw itf14 1490123456789 --set Fr=1 -o "$work/itf.$format"
  "$cli" draw magazine --code 12345 --issue 06 --year 6 --price 580 -o "$work/magazine.$format"
  "$cli" draw book --isbn 4061234560 --c-code 0093 --price open -o "$work/book.$format"
  # A GS1 size whose reduction needs the finest recorded units, and the preset.
  "$cli" draw jan13 490123456789 --gs1 92.5 --bwr 20 --preset gs1 -o "$work/gs1.$format"
  "$cli" draw itf14 1490123456789 --module 0.495 --preset gs1 -o "$work/gs1-itf.$format"
  "$cli" batch -i "$work/list.csv" --format "$format" -o "$work/batch-$format" >/dev/null
  [ "$(ls "$work/batch-$format" | wc -l)" -eq 7 ]
done
printf 'code,name,price\n4901234567894,緑茶 500ml,128\n49012347,飴,98\n' >"$work/products.csv"
"$cli" sheet --template hisago:elm022 -i "$work/products.csv" -o "$work/sheet.pdf" --rate 50 \
  --set Bh=40 --line 7,centre,above --line 7,right --price-line 2 --report "$work/sheet.csv" >/dev/null
[ "$(wc -l <"$work/sheet.csv")" -eq 3 ]
echo "draw, batch and sheet: no error, no leak"
