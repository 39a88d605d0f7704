#!/usr/bin/env python3
"""The library face check against small trees: two libraries of modulelib/ with their
faces under include/<lib>/, a module that uses both, and one change a case.

Usage: check_library_faces_test.py
"""
import os
import subprocess
import sys
import tempfile

from check_cases import case_fault, verdict, write

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_library_faces.py")

RANKS = "75 alpha modulelib/alpha modulelib_alpha\n80 beta modulelib/beta modulelib_beta\n"
CMAKE = """\
add_library(modulelib_alpha STATIC ${alpha_sources})
target_include_directories(modulelib_alpha PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/alpha/include)
add_library(modulelib_beta STATIC ${beta_sources})
target_include_directories(modulelib_beta PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/beta/include)
"""
TREE = {
    "modulelib/alpha/include/alpha/face.h": '#pragma once\n#include "alpha/other.h"\nnamespace alpha {\nint Face();\n}\n',
    "modulelib/alpha/include/alpha/other.h": "#pragma once\nnamespace alpha {\nint Other();\n}\n",
    "modulelib/alpha/inner.h": "#pragma once\nnamespace alpha {\nint Inner();\n}\n",
    "modulelib/alpha/face.cpp": '#include "alpha/face.h"\n#include "inner.h"\n',
    "modulelib/alpha/tests/inner_test.cpp": '#include "alpha/inner.h"\n',
    "modulelib/beta/include/beta/beta.h": '#pragma once\n#include "alpha/face.h"\nnamespace beta {\nint Beta();\n}\n',
    "modulelib/beta/beta.cpp": '#include "beta/beta.h"\n',
    "modules/User/user.cpp": '#include "alpha/face.h"\n#include "beta/beta.h"\n',
}


def tree_with(path, text):
    tree = dict(TREE)
    if text is None:
        tree.pop(path)
    else:
        tree[path] = text
    return tree


NO_NAMESPACES = {p: t.replace("namespace alpha {\n", "").replace("}\n", "") if "alpha/" in p else t
                 for p, t in TREE.items()}

# (what the case shows, tree, CMake text, known lists, expected exit, expected line)
CASES = [
    ("two libraries that hold the rule", TREE, CMAKE, "", 0, None),
    ("the library's folder on its users' path", TREE,
     CMAKE.replace("/alpha/include)", "/alpha/include ${CMAKE_CURRENT_SOURCE_DIR}/alpha)"), "", 1,
     "modulelib/alpha: puts modulelib/alpha on its users' path; its face is modulelib/alpha/include"),
    ("no face on the path", TREE,
     CMAKE.replace("target_include_directories(modulelib_alpha PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/alpha/include)\n", ""),
     "", 1, "modulelib/alpha: does not put modulelib/alpha/include on its users' path"),
    ("a header in include/ but not in include/<lib>/",
     tree_with("modulelib/alpha/include/loose.h", "namespace alpha {\n}\n"), CMAKE, "", 1,
     "modulelib/alpha/include/loose.h: a face header outside modulelib/alpha/include/alpha/"),
    ("a module includes a private header",
     tree_with("modules/User/user.cpp", '#include "alpha/face.h"\n#include "alpha/inner.h"\n'), CMAKE, "", 1,
     "modules/User/user.cpp:2: includes modulelib/alpha/inner.h, private to modulelib/alpha"),
    ("another library includes a private header",
     tree_with("modulelib/beta/beta.cpp", '#include "beta/beta.h"\n#include "alpha/inner.h"\n'), CMAKE, "", 1,
     "modulelib/beta/beta.cpp:2: includes modulelib/alpha/inner.h, private to modulelib/alpha"),
    ("a face header includes a private one",
     tree_with("modulelib/alpha/include/alpha/other.h", '#pragma once\n#include "alpha/inner.h"\nnamespace alpha {\n}\n'),
     CMAKE, "", 1,
     "modulelib/alpha/include/alpha/other.h:2: a face header includes modulelib/alpha/inner.h, private to modulelib/alpha"),
    ("a face header only its own library includes",
     {**TREE, "modulelib/alpha/include/alpha/lonely.h": "#pragma once\nnamespace alpha {\n}\n",
      "modulelib/alpha/face.cpp": '#include "alpha/face.h"\n#include "alpha/lonely.h"\n'}, CMAKE, "", 1,
     "modulelib/alpha/include/alpha/lonely.h: a face header that no file outside modulelib/alpha includes; "
     "keep it private to the library"),
    ("a face to come may keep its old shape", TREE,
     CMAKE.replace("/alpha/include)", "/alpha)"), "face alpha\n", 0, None),
    ("a face to come that holds the rule", TREE, CMAKE, "face alpha\n", 1,
     "modulelib/alpha: its face is modulelib/alpha/include/alpha/ now; strike it from the faces to come"),
    ("a header outside the namespace",
     tree_with("modulelib/alpha/inner.h", "#pragma once\nint Inner();\n"), CMAKE, "", 1,
     "modulelib/alpha/inner.h: declares its names outside a namespace"),
    ("a library without one may be on the list", NO_NAMESPACES, CMAKE, "namespace alpha\n", 0, None),
    ("a namespace to come that holds the rule", TREE, CMAKE, "namespace alpha\n", 1,
     "modulelib/alpha: all its names are in namespace alpha now; strike it from the namespaces to come"),
    ("two namespaces in one library",
     tree_with("modulelib/alpha/inner.h", "#pragma once\nnamespace inner {\nint Inner();\n}\n"), CMAKE, "", 1,
     "modulelib/alpha: its headers use the namespaces alpha, inner, not one"),
    ("a part of the library's namespace named in one line",
     tree_with("modulelib/alpha/inner.h", "#pragma once\nnamespace alpha::inner {\nint Inner();\n}\n"), CMAKE, "", 0, None),
    ("a part of another library's namespace",
     tree_with("modulelib/alpha/inner.h", "#pragma once\nnamespace beta::inner {\nint Inner();\n}\n"), CMAKE, "", 1,
     "modulelib/alpha: its headers use the namespaces alpha, beta, not one"),
    ("one namespace for two libraries",
     tree_with("modulelib/beta/include/beta/beta.h", '#pragma once\n#include "alpha/face.h"\nnamespace alpha {\n}\n'),
     CMAKE, "", 1, "modulelib/beta: namespace alpha is modulelib/alpha's"),
    ("a module that declares its own names in a library's namespace",
     tree_with("modules/User/user.cpp", '#include "alpha/face.h"\nnamespace alpha {\nint User();\n}\n'), CMAKE, "", 1,
     "modules/User/user.cpp: declares names in namespace alpha, modulelib/alpha's"),
    ("another library's source in a library's namespace",
     tree_with("modulelib/beta/beta.cpp", '#include "beta/beta.h"\nnamespace alpha {\nint Beta() { return 0; }\n}\n'),
     CMAKE, "", 1, "modulelib/beta/beta.cpp: declares names in namespace alpha, modulelib/alpha's"),
    ("the library's own sources and tests in its namespace",
     {**TREE, "modulelib/alpha/face.cpp": '#include "alpha/face.h"\nnamespace alpha {\nint Face() { return 0; }\n}\n',
      "modulelib/alpha/tests/inner_test.cpp": '#include "alpha/inner.h"\nnamespace alpha {\nint Probe();\n}\n'},
     CMAKE, "", 0, None),
]


def main():
    faults = []
    for what, tree, cmake, lists, code, line in CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, "cmake/component_ranks.txt", RANKS)
            write(root, "cmake/library_faces_known.txt", lists)
            write(root, "modulelib/CMakeLists.txt", cmake)
            for path, text in tree.items():
                write(root, path, text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            fault = case_fault(what, done, code, line)
            if fault:
                faults.append(fault)
    return verdict(faults, len(CASES), "library face")


if __name__ == "__main__":
    sys.exit(main())
