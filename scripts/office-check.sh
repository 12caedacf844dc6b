#!/usr/bin/env bash
# A manual check of the trace table's exports in the office programs a school has: writes the
# longest run's (N = 2147483647) HTML, CSV, handout and worksheet, converts the HTML to PDF with
# LibreOffice Writer (as a word processor pastes it: does it fit a portrait A4 page, is the header
# repeated on page 2?) and the CSV to xlsx and back to CSV with LibreOffice Calc (are the columns
# and the letters kept?), and renders every PDF's pages as PNG to look at. Not part of CI.
# Usage: scripts/office-check.sh [OUT]   (OUT defaults to build/bench/office-check)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh office
cmake --preset bench >/dev/null
cmake --build --preset bench --target handout_count
out=$(realpath -m "${1:-build/bench/office-check}")
rm -rf "$out"
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen build/bench/bench/handout_count "$out"

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
office=(soffice -env:UserInstallation=file://"$profile" --headless)
# Writer opens HTML with its web filter; writer_pdf_Export prints it as a document would be.
"${office[@]}" --infilter=HTML\ \(StarWriter\) --convert-to pdf:writer_pdf_Export \
    --outdir "$out/writer" "$out/table.html" >/dev/null
# Calc reads the CSV as the file says: UTF-8 (76), ';' (59), '"' (34), first line 1.
"${office[@]}" --infilter='CSV:59,34,76,1' --convert-to xlsx --outdir "$out/calc" \
    "$out/table.csv" >/dev/null
"${office[@]}" --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,true' --outdir "$out/calc/back" \
    "$out/calc/table.xlsx" >/dev/null

for pdf in "$out"/*.pdf "$out"/writer/*.pdf; do
    echo "$pdf: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p') pages, $(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')"
    pdftoppm -png -r 60 "$pdf" "${pdf%.pdf}"
done
# Calc's round trip, tab-separated (its own quotes, which it adds to some cells, left out),
# against the program's own tab-separated text: the same rows and columns.
if diff <(tr -d '\r"' <"$out/calc/back/table.csv") <(tr -d '"' <"$out/table.tsv") \
    >"$out/calc/diff.txt"; then
    echo "calc: the CSV's $(wc -l <"$out/table.tsv") rows came back cell for cell"
else
    echo "calc: the CSV came back otherwise, see $out/calc/diff.txt"
fi
echo "pages to look at: $out/*.png $out/writer/*.png"
