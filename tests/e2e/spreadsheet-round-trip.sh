#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A table through LibreOffice Calc as a designer under a Russian locale takes it: the demo things,
# and things whose texts a spreadsheet likes to change (formulas, leading zeros, decimals with a
# point, exponents, dates, fractions, quotes and semicolons), exported with ";" in both forms
# (the keys and the Russian headings with type names), opened in Calc with every column as Text
# and saved to ODS, saved back as CSV, and imported: no change, the file byte for byte as it was.
# These are the options the README names for a round trip that stays exact.
#
# Usage: spreadsheet-round-trip.sh DEMO-FOLDER TOLVEK-PRT
set -euo pipefail
demo=${1:?demo folder}
prt=${2:?tolvek-prt program}
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v soffice >/dev/null ||
  fail "LibreOffice Calc is missing: scripts/install-deps.sh installs it (libreoffice-calc-nogui)"
locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8' || fail "the locale ru_RU.UTF-8 is missing: scripts/install-deps.sh makes it"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$demo/demo.prt" "$demo/db.mdb" "$work/"
cd "$work"
# Windows-1251, as the things file is: Name "Топор "Гроза"; x".
printf '[formulas]\r\nName==1+1\r\nForce=-3\r\nDexterity=+7\r\nLuck=@x\r\nSpite==HYPERLINK("http://example.com")\r\n' >>demo.prt
printf '[numbers]\r\nName=\xd2\xee\xef\xee\xf0 "\xc3\xf0\xee\xe7\xe0"; x\r\nID=$3D73\r\nType=5\r\nForce=007\r\n' >>demo.prt
printf 'Dexterity=4.0\r\nReaction=1e2\r\nSpite=2024-01-02\r\nLuck=1/2\r\nConstitution=12,5\r\n' >>demo.prt
cp demo.prt original.prt

"$prt" export --delimiter ';' demo.prt >keys.csv
"$prt" export --delimiter ';' --headings ru demo.prt >russian.csv
grep -q "^formulas;'=1+1;" keys.csv || fail "the exported formula has no mark: $(grep ^formulas keys.csv)"

# Every one of the 33 columns as Text (format 2); UTF-8 (76); ";" (59); the Russian language.
columns=$(seq -s / 1 33 | sed 's#/#/2/#g')/2
export HOME="$work" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru
calc=(soffice --headless --norestore "-env:UserInstallation=file://$work/profile")
"${calc[@]}" --infilter="Text - txt - csv (StarCalc):59,34,76,1,$columns,1049" --convert-to ods keys.csv russian.csv \
  >calc.log 2>&1 || fail "Calc could not read the tables: $(cat calc.log)"
mkdir back
"${calc[@]}" --convert-to "csv:Text - txt - csv (StarCalc):59,34,76" --outdir back keys.ods russian.ods \
  >>calc.log 2>&1 || fail "Calc could not save the tables: $(cat calc.log)"

for table in keys russian; do
  [ -s "back/$table.csv" ] || fail "Calc wrote no back/$table.csv: $(cat calc.log)"
  grep -q "'=1+1" "back/$table.csv" || fail "Calc changed the marked formula: $(grep ^formulas "back/$table.csv")"
  out=$("$prt" import demo.prt "back/$table.csv" 2>&1) || fail "import of the $table table failed: $out"
  [ "$out" = "no changes" ] || fail "the $table table, through Calc, changes the file: $out"
  cmp -s demo.prt original.prt || fail "the things file changed after the $table table"
  "$prt" import --dry-run demo.prt "back/$table.csv" | grep -qx 'would change: no changes' ||
    fail "a dry run of the $table table finds changes"
done
echo "both tables came back through Calc without a change"
