#!/usr/bin/env python3
"""The include check of a large module's layers (cmake/module_layer_order.cmake) against a
small module: every quoted include is read, found beside the including file or from the
module's folder as the compiler finds it, whatever the folder's name; the files of the
module's own folder belong to the layer that names "." and are checked like any other;
a file there that no layer names fails, and so does an include upward by any of these
ways, a face laid out by the folders included, and a header of the library's flat face,
which has the layer of the folder that defines it (the source of its name, or the folder
layers.cmake names it under); a face header of neither kind fails. A header of the same prefix that the
module does not hold (the module kit's) is not looked at."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "module_layer_order.cmake")

# The module: the frame in its own folder on top of two feature folders, one of them
# named with a digit and an underscore.
TREE = {
    "module_main.cpp": '#include "module_frame.h"\n#include "top_2/view.h"\n',
    "module_frame.h": '#include "low/records.h"\n',
    "low/records.h": "#pragma once\n",
    "low/records.cpp": '#include "records.h"\n#include "frame/xml_file.h"\n#include "win32.h"\n',
    "top_2/view.h": '#include "low/records.h"\n',
    "top_2/view.cpp": '#include "view.h"\n#  include "low/records.h"\n',
    "tests/view_test.cpp": '#include "module_frame.h"\n',
    "include/face.h": '#include "module_frame.h"\n',
}
LAYERS = 'set(small_layers "low" "top_2" ".")\n'
# The same module without its frame, all of it in the feature folders (None: no such file).
NO_FRAME = {"module_main.cpp": None, "module_frame.h": None}
FOLDERS_ONLY = 'set(small_layers "low" "top_2")\n'

# (what the case shows, files changed or added, layers.cmake, expected exit, expected line)
CASES = [
    ("a module in its layers", {}, LAYERS, 0, None),
    ("an include of a higher folder", {"low/records.cpp": '#include "top_2/view.h"\n'}, LAYERS, 1,
     'low/records.cpp: #include "top_2/view.h"'),
    ("an include of a higher folder named with a digit and an underscore",
     {"low/records.h": '#pragma once\n#include "top_2/view.h"\n'}, LAYERS, 1,
     'low/records.h: #include "top_2/view.h"'),
    ("a bare include of the frame's header", {"top_2/view.cpp": '#include "module_frame.h"\n'}, LAYERS, 1,
     'top_2/view.cpp: #include "module_frame.h"'),
    ("a bare include found beside the file before the module's folder",
     {"records.h": '#include "top_2/view.h"\n'}, LAYERS, 0, None),
    ("an include of a higher folder by a relative path", {"low/records.cpp": '#include "../top_2/view.h"\n'},
     LAYERS, 1, 'low/records.cpp: #include "../top_2/view.h"'),
    ("a file of the module's folder in a layer below a folder it includes",
     {}, 'set(small_layers "low" "." "top_2")\n', 1, 'module_main.cpp: #include "top_2/view.h"'),
    ("files in the module's folder that no layer names", {}, 'set(small_layers "low" "top_2")\n', 1,
     "module_main.cpp: a file of the module's folder, which no layer names (\".\")"),
    ("an include of a higher folder by the folder's own name",
     {"low/records.cpp": '#include "@ROOT@/top_2/view.h"\n'}, LAYERS, 1, 'low/records.cpp: #include "'),
    ("an include by the folder's own name of a header it does not hold",
     {"low/records.cpp": '#include "@ROOT@/top_3/view.h"\n'}, LAYERS, 0, None),
    ("an include of a higher folder's header in a face laid out by the folders",
     {"include/@ROOT@/top_2/shown.h": "#pragma once\n", "low/records.cpp": '#include "@ROOT@/top_2/shown.h"\n'},
     LAYERS, 1, 'low/records.cpp: #include "'),
    ("a face header of a lower folder that includes a higher folder's",
     {"include/@ROOT@/top_2/shown.h": "#pragma once\n", "include/@ROOT@/low/kept.h": '#include "@ROOT@/top_2/shown.h"\n'},
     LAYERS, 1, "/low/kept.h: #include"),
    ("a face header included from its own folder's layer and above",
     {"include/@ROOT@/low/kept.h": "#pragma once\n", "top_2/view.cpp": '#include "view.h"\n#include "@ROOT@/low/kept.h"\n'},
     LAYERS, 0, None),
    ("an include of a higher folder's header in the library's face",
     dict(NO_FRAME, **{"include/@ROOT@/shown.h": "#pragma once\n", "top_2/shown.cpp": '#include "@ROOT@/shown.h"\n',
                       "low/records.cpp": '#include "@ROOT@/shown.h"\n'}),
     FOLDERS_ONLY, 1, 'low/records.cpp: #include "'),
    ("a face header included from the layer of the source of its name and above",
     dict(NO_FRAME, **{"include/@ROOT@/kept.h": "#pragma once\n", "low/kept.cpp": '#include "@ROOT@/kept.h"\n',
                       "top_2/view.cpp": '#include "view.h"\n#include "@ROOT@/kept.h"\n'}),
     FOLDERS_ONLY, 0, None),
    ("a face header without a source of its name, named under a higher folder, included below",
     dict(NO_FRAME, **{"include/@ROOT@/types.h": "#pragma once\n", "low/records.cpp": '#include "@ROOT@/types.h"\n'}),
     FOLDERS_ONLY + 'set(small_layers_face "top_2 types.h")\n', 1, 'low/records.cpp: #include "'),
    ("a face header of a lower layer that includes a higher one's",
     dict(NO_FRAME, **{"include/@ROOT@/shown.h": "#pragma once\n", "top_2/shown.cpp": '#include "@ROOT@/shown.h"\n',
                       "include/@ROOT@/kept.h": '#include "@ROOT@/shown.h"\n',
                       "low/kept.cpp": '#include "@ROOT@/kept.h"\n'}),
     FOLDERS_ONLY, 1, "/kept.h: #include"),
    ("a face header of no layer", dict(NO_FRAME, **{"include/@ROOT@/types.h": "#pragma once\n"}), FOLDERS_ONLY, 1,
     "/types.h: a face header in no layer"),
    ("a folder in no layer", {"extra/more.cpp": '#include "low/records.h"\n'}, LAYERS, 1, "extra/: a folder in no layer"),
    ("a folder of scripts without sources in no layer", {"tools/make_table.py": "print()\n"}, LAYERS, 0, None),
]


def run(cmake, files, layers):
    with tempfile.TemporaryDirectory() as root:
        tree = dict(TREE)
        tree.update(files)
        for name, text in tree.items():
            if text is None:
                continue
            path = os.path.join(root, name.replace("@ROOT@", os.path.basename(root)))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace("@ROOT@", os.path.basename(root)))
        with open(os.path.join(root, "layers.cmake"), "w", encoding="utf-8") as f:
            f.write(layers)
        return subprocess.run([cmake, f"-DROOT={root}", "-DLAYERS=small_layers", "-P", CHECK],
                              capture_output=True, text=True)


def main(argv):
    cmake = argv[1] if len(argv) > 1 else "cmake"
    faults = []
    for what, files, layers, code, line in CASES:
        done = run(cmake, files, layers)
        said = [" ".join(l.split()) for l in done.stderr.splitlines()]
        told = " ".join(" ".join(said).split())
        if (done.returncode != 0) != (code != 0) or (line is not None and line not in told):
            faults.append(f"FAIL {what}: exit {done.returncode}, output {done.stderr.strip()}")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the layer include check tells the {len(CASES)} cases apart")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
