#!/usr/bin/env bash
# Times `zelba-cli sheet` on a list of ROWS products (a JAN-13, a name and a price each) onto
# Hisago ELM022 (44 labels to an A4; 10,000 rows fill 228 sheets), every label read back and
# graded (--report), against glabels-3-batch merging the same list onto the same sheet with
# a label of the same design, and against `zelba-cli batch` drawing the same codes as one
# PDF each. Each runs ROUNDS times in turn; the medians of the time, the peak memory (the
# largest resident set, GNU time's %M) and the PDF's size are printed with the ratios.
#
#   bench/sheet_vs_glabels.sh [BUILD_DIR] [ROUNDS] [ROWS]
#
# Needs glabels (Debian package glabels: glabels-3-batch) and GNU time (time); writes only
# under a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-3}
rows=${3:-10000}
cli=$build/bin/zelba-cli
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 2; }
command -v glabels-3-batch >/dev/null || { echo "glabels is missing (apt-get install glabels)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same random codes for every program, with a name and a price each.
awk -v n="$rows" 'BEGIN { srand(20270104); print "code,name,price";
  while (k < n) { c = "49"; for (d = 0; d < 10; d++) c = c int(rand() * 10);
    if (c in seen) continue; seen[c] = 1; k++;
    printf "%s,商品 %d 緑茶 500ml,%d\n", c, k, 100 + int(rand() * 9900) } }' >"$work/list.csv"
tail -n +2 "$work/list.csv" | cut -d, -f1 >"$work/codes.txt"

# glabels' label: the name above, the JAN-13 in the middle, the price below, in IPA
# Gothic at 7 pt, on the template glabels-data gives for ELM022.
cat >"$work/labels.glabels" <<XML
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Hisago" part="ELM022" size="A4" _description="Rectangular labels">
    <Label-rectangle id="0" width="48.3mm" height="25.4mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Layout nx="4" ny="11" x0="8.4mm" y0="8.8mm" dx="48.3mm" dy="25.4mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="1mm" y="1mm" w="46.3mm" h="3mm" justify="Center" valign="Top" auto_shrink="True" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="IPAGothic" font_size="7" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-barcode x="9.2mm" y="4mm" w="29.9mm" h="16mm" backend="gnu-barcode" style="EAN-13" text="True" checksum="True" color="0x000000ff" field="code" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="1mm" y="21mm" w="46.3mm" h="3mm" justify="Right" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="IPAGothic" font_size="7" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">¥<Field name="price"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="$work/list.csv"/>
</Glabels-document>
XML

# One run: its seconds and peak kilobytes, from GNU time.
measure() {
    local out=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
        # sheet and batch end with 1 when a row is refused; none is here.
        echo "failed: $* ($(tail -n 3 "$work/stderr"))" >&2
        exit 1
    }
    cat "$work/time" >>"$out"
}

ours=(sheet --template hisago:elm022 -i "$work/list.csv" -o "$work/ours.pdf" --rate 50
      --set Bh=40 --line 7,centre,above --line 7,right --price-line 2 --price yen
      --report "$work/ours.csv")
for ((r = 0; r < rounds; r++)); do
    measure "$work/t.sheet" "$cli" "${ours[@]}"
    measure "$work/t.glabels" glabels-3-batch -o "$work/glabels.pdf" "$work/labels.glabels"
    rm -rf "$work/batch"
    measure "$work/t.batch" "$cli" batch jan13 -i "$work/codes.txt" -o "$work/batch" --format pdf
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
report() {
    local name=$1 times=$2 size=$3
    printf '%-28s %8.2f s %8d MB %10d bytes\n' "$name" "$(column_median "$times" 1)" \
        "$(($(column_median "$times" 2) / 1024))" "$size"
}
sheets=$(((rows + 43) / 44))
echo "$rows rows, $sheets sheets of 44 (Hisago ELM022), medians of $rounds rounds:"
report "zelba-cli sheet (+report)" "$work/t.sheet" "$(stat -c %s "$work/ours.pdf")"
report "glabels-3-batch" "$work/t.glabels" "$(stat -c %s "$work/glabels.pdf")"
report "zelba-cli batch (PDF files)" "$work/t.batch" "$(du -cb "$work"/batch/*.pdf | tail -n 1 | cut -f1)"
awk -v a="$(column_median "$work/t.sheet" 1)" -v b="$(column_median "$work/t.glabels" 1)" \
    -v c="$(column_median "$work/t.batch" 1)" -v s="$(stat -c %s "$work/ours.pdf")" \
    -v g="$(stat -c %s "$work/glabels.pdf")" \
    'BEGIN { printf "sheet / glabels: %.3fx the time, %.2fx the PDF; sheet / batch: %.2fx the time\n", a / b, s / g, a / c }'
printf 'read back: %s of %s labels as their codes\n' \
    "$(tail -n +2 "$work/ours.csv" | awk -F, '$6 == $7' | wc -l)" "$rows"
