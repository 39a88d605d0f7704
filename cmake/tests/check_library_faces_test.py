#!/usr/bin/env python3
"""The library face check against small trees: two libraries of modulelib/ with their
faces under include/<lib>/, a module that uses both, and one change a case.

Usage: check_library_faces_test.py [CXX]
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


OLD_PATH = "; the kit's and the library's folders show only their faces, modulelib/<folder>/include"

# A kit folder and a library folder with their faces, beside the libraries.
LAYERS = "set(modulelib_kit_layers kitf)\nset(modulelib_library_layers libf)\n"
KIT_CMAKE = CMAKE + """\
target_include_directories(modulekit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/kitf/include)
target_include_directories(modulelib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/libf/include)
"""
KIT_TREE = {
    **TREE,
    "modulelib/layer_order.cmake": LAYERS,
    "modulelib/kitf/include/kitf/kit_face.h": "#pragma once\nnamespace modulekit {\nint KitFace();\n}\n",
    "modulelib/kitf/kit_inner.h": "#pragma once\nnamespace modulekit {\nint KitInner();\n}\n",
    "modulelib/kitf/kit_face.cpp": '#include "kitf/kit_face.h"\n#include "kit_inner.h"\n',
    "modulelib/kitf/tests/kit_inner_test.cpp": '#include "../kit_inner.h"\n',
    "modulelib/libf/include/libf/lib_face.h": ('#pragma once\n#include "kitf/kit_face.h"\nnamespace modulekit {\nstruct Kit;\n}\n'
                                             "namespace modulelib {\nint LibFace(modulekit::Kit* kit);\n}\n"),
    "modulelib/libf/lib_face.cpp": '#include "libf/lib_face.h"\n',
    "modules/User/kit_user.cpp": '#include "libf/lib_face.h"\n',
}


def kit_tree_with(path, text):
    return {**KIT_TREE, path: text}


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
    ("a face header of #define lines only, which declares no names",
     {**TREE, "modulelib/alpha/include/alpha/alpha_command_ids.h":
          "#ifndef ALPHA_COMMAND_IDS_H\n#define ALPHA_COMMAND_IDS_H 1\n#define IDM_ALPHA_OPEN 2001\n#endif\n",
      "modules/User/user.cpp": TREE["modules/User/user.cpp"] + '#include "alpha/alpha_command_ids.h"\n'},
     CMAKE, "", 0, None),
    ("a stray function after the namespace in a face header",
     tree_with("modulelib/alpha/include/alpha/face.h", TREE["modulelib/alpha/include/alpha/face.h"] + "int Stray();\n"),
     CMAKE, "", 1, "modulelib/alpha/include/alpha/face.h:6: declares int Stray(); outside namespace alpha"),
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
    ("a kit and a library folder that hold the rule", KIT_TREE, KIT_CMAKE, "", 0, None),
    ("a module includes a kit folder's private header",
     kit_tree_with("modules/User/kit_user.cpp", '#include "kitf/kit_inner.h"\n'), KIT_CMAKE, "", 1,
     "modules/User/kit_user.cpp:1: includes modulelib/kitf/kit_inner.h, private to modulelib/kitf"),
    ("a module reaches a kit folder's private header by its path",
     kit_tree_with("modules/User/kit_user.cpp", '#include "../../modulelib/kitf/kit_inner.h"\n'), KIT_CMAKE, "", 1,
     "modules/User/kit_user.cpp:1: includes modulelib/kitf/kit_inner.h, private to modulelib/kitf"),
    ("a library folder's face header includes a kit folder's private one",
     kit_tree_with("modulelib/libf/include/libf/lib_face.h", '#pragma once\n#include "kitf/kit_inner.h"\n'),
     KIT_CMAKE, "", 1, "modulelib/libf/include/libf/lib_face.h:2: includes modulelib/kitf/kit_inner.h, "
     "private to modulelib/kitf"),
    ("a kit folder's face header that only the folder includes",
     {**KIT_TREE, "modulelib/kitf/include/kitf/kit_lonely.h": "#pragma once\n",
      "modulelib/kitf/kit_face.cpp": '#include "kitf/kit_face.h"\n#include "kitf/kit_lonely.h"\n'}, KIT_CMAKE, "", 1,
     "modulelib/kitf/include/kitf/kit_lonely.h: a face header that no file outside modulelib/kitf includes; "
     "keep it private to the library"),
    ("a header in a kit folder's include/ but not in include/kitf/",
     kit_tree_with("modulelib/kitf/include/loose.h", "#pragma once\n"), KIT_CMAKE, "", 1,
     "modulelib/kitf/include/loose.h: a face header outside modulelib/kitf/include/kitf/"),
    ("the module library's folder on the kit's path again", KIT_TREE,
     KIT_CMAKE.replace("modulekit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/kitf/include)",
                       "modulekit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/kitf/include)"),
     "", 1, "modulelib/CMakeLists.txt:5: modulekit puts modulelib on a path" + OLD_PATH),
    ("the old include/ on a module's path",
     {**KIT_TREE, "modules/User/CMakeLists.txt":
      "target_include_directories(User PRIVATE ${CMAKE_SOURCE_DIR}/modulelib/include)\n"}, KIT_CMAKE, "", 1,
     "modules/User/CMakeLists.txt:1: User puts modulelib/include on a path" + OLD_PATH),
    ("a kit folder itself on a module's path",
     {**KIT_TREE, "modules/User/CMakeLists.txt":
      "target_include_directories(User PRIVATE ${CMAKE_SOURCE_DIR}/modulelib/kitf)\n"}, KIT_CMAKE, "", 1,
     "modules/User/CMakeLists.txt:1: User puts modulelib/kitf on a path" + OLD_PATH),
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


# (what the case shows, the kit tree with one file changed, expected exit, expected line).
KIT_CASES = [
    ("a kit and a library that keep their names in their namespaces", KIT_TREE, 0, None),
    ("a stray function after the namespace in a kit's face header",
     kit_tree_with("modulelib/kitf/include/kitf/kit_face.h",
                   "#pragma once\nnamespace modulekit {\nint KitFace();\n}\nint KitStray();\n"), 1,
     "modulelib/kitf/include/kitf/kit_face.h:5: declares int KitStray(); outside namespace modulekit"),
    ("a library header in the kit's namespace",
     kit_tree_with("modulelib/libf/include/libf/lib_face.h", "#pragma once\nnamespace modulekit {\nint LibFace();\n}\n"), 1,
     "modulelib/libf/include/libf/lib_face.h:2: declares namespace modulekit outside namespace modulelib"),
    ("a private header of the library with a type outside",
     kit_tree_with("modulelib/libf/lib_inner.h", "#pragma once\nstruct LibInner {\n  int a;\n};\n"), 1,
     "modulelib/libf/lib_inner.h:2: declares struct LibInner { int a; }; outside namespace modulelib"),
    ("extern \"C\" entries, forward declarations, assertions and std's own beside the namespace",
     kit_tree_with("modulelib/libf/include/libf/lib_face.h",
                   '#pragma once\n#include <functional>\n#include "kitf/kit_face.h"\nstruct sqlite3;\nnamespace modulelib {\nstruct Lib { int a; };\n}\n'
                   'extern "C" int LibEntry(modulelib::Lib* lib);\nextern "C" {\nint LibOther();\n}\n'
                   'static_assert(sizeof(modulelib::Lib) == 4);\n'
                   'template <> struct std::hash<modulelib::Lib> {\n  size_t operator()(const modulelib::Lib&) const;\n};\n'
                   'namespace std {\ntemplate <> struct less<modulelib::Lib> {};\n}\n'), 0, None),
    ("a module that forward-declares a kit type in the kit's namespace",
     kit_tree_with("modules/User/kit_user.h", "#pragma once\nnamespace modulekit {\nstruct Kit;\n}\nint KitUser(modulekit::Kit*);\n"),
     0, None),
    ("a module that declares its own names in the library's namespace",
     kit_tree_with("modules/User/kit_user.cpp", '#include "libf/lib_face.h"\nnamespace modulelib {\nint User() { return 0; }\n}\n'),
     1, "modules/User/kit_user.cpp: declares names in namespace modulelib, the modulelib target's"),
]

# (what the case shows, the source compiled into alpha's archive, expected exit, expected line).
ARCHIVE_CASES = [
    ("an archive whose names are all in the namespace, extern \"C\" and std's aside",
     '#include <string>\n#include <vector>\nnamespace alpha {\nstruct Shape { virtual ~Shape(); virtual int Area() const; };\n'
     "Shape::~Shape() = default;\nint Shape::Area() const { static std::string name = \"x\"; return int(name.size()); }\n"
     "int Face() { std::vector<Shape*> v; v.push_back(nullptr); return int(v.size()); }\n}\n"
     'extern "C" int AlphaEntry() { return alpha::Face(); }\n', 0, None),
    ("a stray function at file level in a source",
     "namespace alpha {\nint Face() { return 0; }\n}\nint AlphaStray(int value) { return value; }\n", 1,
     "modulelib_alpha: defines AlphaStray(int) outside namespace alpha"),
    ("a class at file level in a source",
     "struct Stray { int Get() const; };\nint Stray::Get() const { return 1; }\n", 1,
     "modulelib_alpha: defines Stray::Get() const outside namespace alpha"),
]


# (what the case shows, the --path arguments with {root} for the tree, expected exit,
# expected line), on the kit tree.
PATH_CASES = [
    ("the build's paths hold the faces",
     ["--path", "modulekit={root}/modulelib/kitf/include|{root}/drawcore/include",
      "--path", "modulelib={root}/modulelib/libf/include"], 0, None),
    ("the build gives the kit the old include/",
     ["--path", "modulekit={root}/modulelib/kitf/include|{root}/modulelib/include",
      "--path", "modulelib={root}/modulelib/libf/include"], 1,
     "modulekit: its users' path holds modulelib/include, not a face of its folders"),
    ("the build gives the kit modulelib/ itself",
     ["--path", "modulekit={root}/modulelib|{root}/modulelib/kitf/include"], 1,
     "modulekit: its users' path holds modulelib, not a face of its folders"),
    ("the library's path holds the kit's faces, which it links",
     ["--path", "modulelib={root}/modulelib/libf/include|{root}/modulelib/kitf/include"], 0, None),
    ("the build gives the kit a library folder's face",
     ["--path", "modulekit={root}/modulelib/kitf/include|{root}/modulelib/libf/include"], 1,
     "modulekit: its users' path holds modulelib/libf/include, not a face of its folders"),
    ("the build leaves a folder's face out",
     ["--path", "modulekit={root}/drawcore/include"], 1, "modulekit: its users' path lacks modulelib/kitf/include"),
]


def archive_case(build, source):
    """alpha's archive made from one source, as the build makes a library's."""
    compiler = sys.argv[1] if len(sys.argv) > 1 else "c++"
    write(build, "alpha_source.cpp", source)
    obj = os.path.join(build, "alpha_source.o")
    archive = os.path.join(build, "libmodulelib_alpha.a")
    subprocess.run([compiler, "-std=c++20", "-fPIC", "-c", os.path.join(build, "alpha_source.cpp"), "-o", obj],
                   check=True)
    subprocess.run(["ar", "rcs", archive, obj], check=True)
    return archive


def run_case(tree, cmake, lists, arguments=lambda root: []):
    """The check run on a small tree written afresh; `arguments` gives its options from
    the tree's root."""
    with tempfile.TemporaryDirectory() as root:
        write(root, "cmake/component_ranks.txt", RANKS)
        write(root, "cmake/library_faces_known.txt", lists)
        write(root, "modulelib/CMakeLists.txt", cmake)
        for path, text in tree.items():
            write(root, path, text)
        return subprocess.run([sys.executable, CHECK, root] + arguments(root), capture_output=True, text=True)


def main():
    runs = []
    for what, tree, code, line in KIT_CASES:
        runs.append((what, run_case(tree, KIT_CMAKE, ""), code, line))
    for what, source, code, line in ARCHIVE_CASES:
        with tempfile.TemporaryDirectory() as build:
            archive = archive_case(build, source)
            runs.append((what, run_case(TREE, CMAKE, "", lambda root: ["--archive", f"modulelib_alpha={archive}"]),
                         code, line))
    for what, arguments, code, line in PATH_CASES:
        runs.append((what, run_case(KIT_TREE, KIT_CMAKE, "", lambda root: [a.format(root=root) for a in arguments]),
                     code, line))
    for what, tree, cmake, lists, code, line in CASES:
        runs.append((what, run_case(tree, cmake, lists), code, line))
    faults = [f for f in (case_fault(what, done, code, line) for what, done, code, line in runs) if f]
    return verdict(faults, len(runs), "library face")


if __name__ == "__main__":
    sys.exit(main())
