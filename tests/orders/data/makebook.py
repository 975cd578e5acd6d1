# Writes a workbook of one sheet for the hostile-file tests, its parts
# given as Python expressions so that a part can be gigabytes of blanks:
#   makebook.py BOOK RELS-TARGET SHEET-TARGET PROLOGUE BODY [SHARED]
# BODY (and SHARED, the shared strings' <sst>) is a string or a list of
# strings, written one after another.
import sys, zipfile
rels, sheet_rels, prologue, body = eval(sys.argv[2]), eval(sys.argv[3]), eval(sys.argv[4]), eval(sys.argv[5])
ns = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('_rels/.rels', '<Relationships><Relationship Id="rId1" Type="%s/officeDocument" Target="%s"/></Relationships>' % (ns, rels))
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="%s"><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="%s/worksheet" Target="%s"/></Relationships>' % (ns, sheet_rels))
    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
        f.write((prologue + '<worksheet><sheetData>').encode())
        for piece in (body if isinstance(body, list) else [body]):
            f.write(piece.encode())
        f.write(b'</sheetData></worksheet>')
    if len(sys.argv) > 6:
        with z.open('xl/sharedStrings.xml', 'w', force_zip64=True) as f:
            shared = eval(sys.argv[6])
            for piece in (shared if isinstance(shared, list) else [shared]):
                f.write(piece.encode())
