#!/usr/bin/env python3
"""Reads a DXF file with ezdxf, audits it and prints what the tests check, one fact a
line: "errors N", "fixes N", "entity KIND N", "layer NAME", "text STYLE|TEXT",
"version V"."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("version", doc.dxfversion)
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error-text", e.message)
counts = {}
for e in doc.modelspace():
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
for kind, n in sorted(counts.items()):
    print("entity", kind, n)
for layer in doc.layers:
    print("layer", layer.dxf.name)
for e in doc.modelspace().query("TEXT"):
    print("text", e.dxf.style + "|" + e.dxf.text)
