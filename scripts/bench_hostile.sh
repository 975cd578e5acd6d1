#!/usr/bin/env bash
# Runs talir-calc on files made to hurt it and prints, for each, the exit
# status, the time, the peak memory and the first line it said: a crash
# shows as a status above 128, memory without bound as a kill by the limit
# (ulimit -v, 3 GB) or the time limit (60 s). Devices are private ones made
# with mknod (root only), never /dev/null or /dev/full themselves.
# Usage: scripts/bench_hostile.sh [talir-calc] [work-dir]. Never fails a build.
# The blank-filled workbooks (1 and 4 GiB of blanks, 1 and 4 MB zipped) are
# made once into the work folder and kept there.
set -uo pipefail
calc=${1:-build/src/cli/talir-calc}
work=${2:-build/hostile}
mkdir -p "$work"
work=$(cd "$work" && pwd)
calc=$(cd "$(dirname "$calc")" && pwd)/$(basename "$calc")

python3 - "$work" <<'PY'
import os, sys, zipfile
work = sys.argv[1]
ns = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def book(name, rels, sheet_pieces, deflated=True):
    path = os.path.join(work, name)
    if os.path.exists(path):
        return
    mode = zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED
    with zipfile.ZipFile(path + '.part', 'w', mode) as z:
        z.writestr('_rels/.rels', '<Relationships><Relationship Type="%s/officeDocument" Target="%s"/></Relationships>' % (ns, rels))
        z.writestr('xl/workbook.xml', '<workbook xmlns:r="%s"><sheets><sheet name="1" r:id="r1"/></sheets></workbook>' % ns)
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="r1" Type="%s/worksheet" Target="s.xml"/></Relationships>' % ns)
        with z.open('xl/s.xml', 'w', force_zip64=True) as f:
            for piece in sheet_pieces():
                f.write(piece)
    os.rename(path + '.part', path)
def blanks(gib):
    def pieces():
        yield b'<worksheet><sheetData>'
        chunk = b' ' * (1 << 24)
        for _ in range(gib * 64):
            yield chunk
        yield b'</sheetData></worksheet>'
    return pieces
book('rels-dotdot.xlsx', '..', lambda: [b'<worksheet/>'])
book('rels-up.xlsx', '../xl/workbook.xml', lambda: [b'<worksheet/>'])
book('blanks-1g.xlsx', 'xl/workbook.xml', blanks(1))
book('blanks-4g.xlsx', 'xl/workbook.xml', blanks(4))
shared = os.path.join(work, 'shared-64m.xlsx')
if not os.path.exists(shared):
    # Four million one-letter shared strings: 64 MB of XML, 160 KB zipped.
    with zipfile.ZipFile(shared + '.part', 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('_rels/.rels', '<Relationships><Relationship Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % ns)
        z.writestr('xl/workbook.xml', '<workbook xmlns:r="%s"><sheets><sheet name="1" r:id="r1"/></sheets></workbook>' % ns)
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="r1" Type="%s/worksheet" Target="s.xml"/></Relationships>' % ns)
        z.writestr('xl/sharedStrings.xml', '<sst>' + '<si><t>a</t></si>' * ((64 << 20) // 17 - 10) + '</sst>')
        z.writestr('xl/s.xml', '<worksheet><sheetData><row r="1"><c t="s"><v>0</v></c></row></sheetData></worksheet>')
    os.rename(shared + '.part', shared)
PY

printf 'mark,window,A,B,Q\n1,PTD5,2500,600,200\n' > "$work/list.csv"
mkdir -p "$work/folder" "$work/devices"
rm -f "$work/devices/"* "$work/fifo"
mknod "$work/devices/null" c 1 3 2>/dev/null && mknod "$work/devices/full" c 1 7 2>/dev/null ||
    echo "(not root: the device cases are left out)"
mkfifo "$work/fifo"

run() {
    local name=$1
    shift
    (ulimit -v 3000000; exec /usr/bin/time -f '%e %M' -o "$work/time" timeout 60 "$calc" "$@") \
        >/dev/null 2>"$work/err"
    local status=$? seconds kilobytes
    read -r seconds kilobytes < <(tail -1 "$work/time")
    printf '%-30s status %-4s %6s s %6s MB  %s\n' "$name" "$status" "$seconds" \
        "$((kilobytes / 1024))" "$(head -1 "$work/err")"
}

run "workbook rels \"..\"" --batch "$work/rels-dotdot.xlsx"
run "workbook rels \"../xl/…\"" --batch "$work/rels-up.xlsx"
run "1 GiB of blanks in a sheet" --batch "$work/blanks-1g.xlsx"
run "4 GiB of blanks in a sheet" --batch "$work/blanks-4g.xlsx"
run "4 M shared strings (64 MB)" --batch "$work/shared-64m.xlsx"
run "project /dev/zero" --batch /dev/zero --format csv -o /dev/null
ln -sf /dev/zero "$work/zero.talir"
run "project that is /dev/zero" --batch "$work/zero.talir"
ln -sf "$work/fifo" "$work/fifo.talir"
run "project that is a FIFO" --batch "$work/fifo.talir"
run "folder as the list" --batch "$work/folder"
run "folder as the CSV output" --batch "$work/list.csv" -o "$work/folder" --format csv
(timeout 70 sh -c 'cat "$0" > "$1"' "$work/rels-up.xlsx" "$work/fifo" &)
run "workbook through a FIFO" --batch "$work/fifo"
if [ -c "$work/devices/null" ]; then
    run "-o a null device (csv)" --batch "$work/list.csv" -o "$work/devices/null" --format csv
    run "-o a full device (csv)" --batch "$work/list.csv" -o "$work/devices/full" --format csv
    run "-o a full device (xlsx)" --batch "$work/list.csv" -o "$work/devices/full" --format xlsx
    echo "left in the devices' folder: $(ls -A "$work/devices" | tr '\n' ' ')"
    for d in null full; do
        [ -c "$work/devices/$d" ] || echo "the $d device was replaced by a $(stat -c %F "$work/devices/$d")"
    done
fi
exit 0
