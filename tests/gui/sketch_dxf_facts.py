"""Reads a sketch's DXF with ezdxf and prints what a CAD user would find in
it, as JSON, for test_sketchdxf to check: the units, the layers and what
they hold, the closed rectangles of the outlines, the texts, and whether an
audit had to remove anything.

    python3 sketch_dxf_facts.py FILE.dxf
"""

import json
import math
import sys

import ezdxf
from ezdxf import bbox


def rectangle(polyline):
    points = [(x, y) for x, y, *_ in polyline.get_points()]
    if not polyline.closed or len(points) != 4:
        return None
    xs = sorted({round(x, 6) for x, _ in points})
    ys = sorted({round(y, 6) for _, y in points})
    if len(xs) != 2 or len(ys) != 2:
        return None
    return [xs[0], ys[0], xs[1], ys[1]]


def coordinates(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [*entity.dxf.start, *entity.dxf.end]
    if kind == "LWPOLYLINE":
        return [v for point in entity.get_points() for v in point[:2]]
    if kind == "CIRCLE":
        return [*entity.dxf.center, entity.dxf.radius]
    if kind == "SOLID":
        return [v for name in ("vtx0", "vtx1", "vtx2", "vtx3") for v in entity.dxf.get(name)]
    if kind == "TEXT":
        return [*entity.dxf.align_point, entity.dxf.height]
    return []


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    entities = list(msp)
    facts = {
        "insunits": doc.header.get("$INSUNITS"),
        "layer_table": [layer.dxf.name for layer in doc.layers],
        "layers": {},
        "rectangles": [],
        "texts": [],
        "finite": all(math.isfinite(v) for e in entities for v in coordinates(e)),
    }
    for entity in entities:
        layer = entity.dxf.layer
        facts["layers"][layer] = facts["layers"].get(layer, 0) + 1
        if entity.dxftype() == "LWPOLYLINE" and layer == "CONTOUR":
            found = rectangle(entity)
            if found:
                facts["rectangles"].append(found)
        if entity.dxftype() == "TEXT":
            # As a CAD program shows it: \U+XXXX is the character.
            text = ezdxf.decode_dxf_unicode(entity.dxf.text)
            facts["texts"].append({"text": text, "layer": layer})
    face = bbox.extents(msp.query('*[layer=="FACE"]'))
    facts["face_extents"] = [face.extmin.x, face.extmin.y, face.extmax.x, face.extmax.y]
    doc.audit()
    facts["removed_by_audit"] = len(entities) - len(msp)
    print(json.dumps(facts, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
