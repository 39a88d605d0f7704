# Helpers that give every deliverable its Windows file name and place under the
# installation root, and every test its CTest registration.

# What a library that FreeLibrary must unload is compiled with (tarvo_plugin_code()).
set(TARVO_NO_UNIQUE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-fno-gnu-unique>)

# "$<LINK_LIBRARY:NO_AS_NEEDED,<library>>": a library linked by name whose calls the
# linker does not see used, which must be loaded all the same (the toolchain links
# --as-needed by default).
set(CMAKE_LINK_LIBRARY_USING_NO_AS_NEEDED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_NO_AS_NEEDED_SUPPORTED TRUE)

# tarvo_deliverable(<target> NAME <file name> DIR <folder under the root>
#                   [PLUGIN EXPORTS <entry>... | PLUGIN C_FACE] SOURCES ... [LIBS ...])
# Builds an ELF shared object under the exact name the system loads it by, e.g.
# NAME Qv_Expand.dll DIR TarvoWin32 gives build/root/TarvoWin32/Qv_Expand.dll. An
# absolute DIR is used as it is: a plug-in built like a deliverable for the tests only.
#
# tarvo_deliverable(<Name> MODULE EXPORTS <entry>... [NAME <file name>] [SOURCES ...] LIBS ...): a plug-in
# of the electrical shell, loaded as C:\TarvoWin32\Volmark\<Name>.Dll (or by the file
# name NAME gives) and freed again by whoever loads it: an electrical module, or a
# library the modules load. It is built from SOURCES (the folder's module_main.cpp
# unless given) and LIBS (the module's own static library first, then what it links),
# and after its resource library <Name>Rc of resources/<Name>/, loaded beside it as
# Volmark\<Name>Rc.dll. Like every deliverable, it and every static library it
# compiles in are built without unique symbols (tarvo_plugin_code()).
#
# A plug-in exports its EXPORTS and nothing else (a version script made from the list):
# the weak instances of the C++ library's templates that its code would export too are
# bound by whatever loads it, so that a module loaded before another could not unload.
# A plug-in that other deliverables link against (VolmarkMain) says C_FACE instead: it
# exports the extern "C" names of its face and no C++ name. A library that others link
# by name (Segbase, the codec, the toolbar libraries) names its face with EXPORTS too;
# Drawcore32, whose face is hundreds of extern "C" names, says C_FACE. The platform
# library, which every deliverable links, lists the calls its headers declare
# (platform/CMakeLists.txt). The test DeliverablesExportTheirEntries
# (cmake/check_export_lists.py) compares each one's dynamic symbols with its list.
function(tarvo_deliverable target)
  cmake_parse_arguments(D "PLUGIN;STATIC_COPY;MODULE;C_FACE" "NAME;DIR" "SOURCES;LIBS;EXPORTS" ${ARGN})
  if(D_MODULE)
    if(NOT D_NAME)
      set(D_NAME ${target}.Dll)
    endif()
    if(NOT D_SOURCES)
      set(D_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/module_main.cpp)
    endif()
    set(D_DIR TarvoWin32/Volmark)
    set(D_PLUGIN TRUE)
  endif()
  add_library(${target} SHARED ${D_SOURCES})
  set(out_dir ${TARVO_ROOT}/${D_DIR})
  if(IS_ABSOLUTE "${D_DIR}")
    set(out_dir ${D_DIR})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${D_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${out_dir}
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/.."
    INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
  # Plug-ins are unloaded by FreeLibrary and must start with fresh globals at the
  # next load: no STB_GNU_UNIQUE symbols may pin them in memory (GCC emits them;
  # clang never does and has no such option). The static libraries compiled in get
  # the same from tarvo_plugin_code().
  target_compile_options(${target} PRIVATE ${TARVO_NO_UNIQUE})
  set_property(GLOBAL APPEND PROPERTY TARVO_DELIVERABLES ${target})
  if(NOT TARVO_FUZZ)  # sanitizer runtimes leave symbols for the program to supply
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  target_link_libraries(${target} PRIVATE tarvoplatform ${D_LIBS})
  if(D_PLUGIN AND NOT D_EXPORTS AND NOT D_C_FACE)
    message(FATAL_ERROR "tarvo_deliverable(${target}): a plug-in names its entries with EXPORTS")
  endif()
  if(D_C_FACE)
    # Every C++ name is mangled with the prefix _Z; the C names stay global.
    set(D_EXPORTS "*")
    set(global "*")
    set(local "_Z*")
  else()
    list(JOIN D_EXPORTS ";\n    " global)
    set(local "*")
  endif()
  if(D_EXPORTS)
    tarvo_export_script(${target} "${global}" "${local}" "${D_EXPORTS}")
  endif()
  add_dependencies(${target} root_tree)
  if(NOT IS_ABSOLUTE "${D_DIR}")
    tarvo_root_product(TARGET ${target})
  endif()
  if(D_MODULE)
    add_subdirectory(${CMAKE_SOURCE_DIR}/resources/${target} ${CMAKE_BINARY_DIR}/resources/${target})
    add_dependencies(${target} ${target}Rc)
  endif()
endfunction()

# tarvo_export_script(<target> <global> <local> <names>): links the shared library
# <target> with a version script that exports the patterns <global> (";\n    "-joined)
# and hides <local>, and enters <names> (the list, or "*" for any C name) in
# build/export_lists.txt, which DeliverablesExportTheirEntries compares with what the
# built library exports.
function(tarvo_export_script target global local names)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global:\n    ${global};\n  local:\n    ${local};\n};\n")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  list(JOIN names " " listed)
  set_property(GLOBAL APPEND PROPERTY TARVO_EXPORT_LISTS "$<TARGET_FILE:${target}> ${listed}")
endfunction()

# tarvo_plugin_code(): every static library that a deliverable compiles in, directly
# or through another static library, is compiled as the deliverable itself is,
# without unique symbols (run once every deliverable is declared). GCC gives the
# statics of inline functions and templates of default visibility the binding
# STB_GNU_UNIQUE, and the loader marks a library loaded at run time NODELETE when it
# takes such a definition from it: its FreeLibrary would leave it in memory with its
# globals as they were. Set here for all of them, so that no module can leave one of
# its libraries out; in a program that links one too, the option changes nothing. The
# test DeliverablesHaveNoUniqueSymbols (cmake/check_unique_symbols.py) reads the built
# libraries; it refuses as well the destructors of thread-local objects, which keep a
# library loaded as long as their thread lives.
function(tarvo_plugin_code)
  get_property(deliverables GLOBAL PROPERTY TARVO_DELIVERABLES)
  foreach(d ${deliverables})
    tarvo_link_closure(${d} libraries)
    foreach(lib ${libraries})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
        target_compile_options(${lib} PRIVATE ${TARVO_NO_UNIQUE})
      endif()
    endforeach()
  endforeach()
  tarvo_target_file_list(${CMAKE_BINARY_DIR}/deliverables.txt ${deliverables})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME DeliverablesHaveNoUniqueSymbols
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_unique_symbols.py
            ${CMAKE_BINARY_DIR}/deliverables.txt)
  tarvo_link_closure_check(${deliverables})
  get_property(lists GLOBAL PROPERTY TARVO_EXPORT_LISTS)
  list(JOIN lists "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/export_lists.txt CONTENT "${lines}\n")
  add_test(NAME DeliverablesExportTheirEntries
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_export_lists.py
            ${CMAKE_BINARY_DIR}/export_lists.txt)
endfunction()

# tarvo_link_closure(<target> <out>): the static, object and interface libraries that
# <target> compiles in, directly or through another of them. A shared library (another
# deliverable, or the platform, which is loaded for good) ends the walk: what it links is
# its own. A link made in another folder leaves marks of that folder among the entries,
# which name no target.
function(tarvo_link_closure target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(found "")
  while(pending)
    list(POP_FRONT pending t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" t "${t}")
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[^,]+,(.+)>$" "\\1" t "${t}")
    if(NOT TARGET "${t}" OR t IN_LIST found)
      continue()
    endif()
    get_target_property(real ${t} ALIASED_TARGET)
    if(real)
      list(APPEND pending ${real})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(imported OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      continue()
    endif()
    list(APPEND found ${t})
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tarvo_link_closure_check(<deliverable>...): writes build/deliverable_links.txt, each
# deliverable with its own objects and the static libraries it compiles in, and the
# tests that read it: no strong symbol is defined twice within one deliverable
# (cmake/check_strong_symbols.py), and no record is defined twice
# (cmake/check_record_layouts.py).
function(tarvo_link_closure_check)
  set(lines "")
  foreach(d ${ARGN})
    string(APPEND lines "deliverable $<TARGET_FILE:${d}>\n"
      "object $<JOIN:$<TARGET_OBJECTS:${d}>,\nobject >\n")
    tarvo_link_closure(${d} libraries)
    foreach(lib ${libraries})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        string(APPEND lines "archive $<TARGET_FILE:${lib}>\n")
      elseif(type STREQUAL "OBJECT_LIBRARY")
        string(APPEND lines "object $<JOIN:$<TARGET_OBJECTS:${lib}>,\nobject >\n")
      endif()
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deliverable_links.txt CONTENT "${lines}")
  add_test(NAME DeliverablesDefineEachSymbolOnce
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_strong_symbols.py
            ${CMAKE_BINARY_DIR}/deliverable_links.txt)
  # The records are read from the types of the debug information, which the sanitized
  # build leaves out (it keeps only line tables): there the plain build's check holds.
  if(NOT TARVO_SANITIZE)
    add_test(NAME DeliverablesDefineEachRecordOnce
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_record_layouts.py
              ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/deliverable_links.txt)
  endif()
endfunction()

# tarvo_target_file_list(<file> <target>...): the built file of each target, one a line,
# written into <file> when the build is generated.
function(tarvo_target_file_list file)
  set(files ${ARGN})
  list(TRANSFORM files REPLACE "^(.+)$" "$<TARGET_FILE:\\1>")
  list(JOIN files "\n" lines)
  file(GENERATE OUTPUT ${file} CONTENT "${lines}\n")
endfunction()

# tarvo_layer_sources(<out> <layer>...): the sources of a large module's feature folders,
# layer by layer as its layers.cmake gives them (the folders of one layer in one string,
# separated by blanks), from the folder of the calling CMakeLists.txt. The files of that
# folder itself (".", the deliverable's module_main.cpp beside the frame) are not taken.
function(tarvo_layer_sources out)
  set(sources "")
  foreach(layer ${ARGN})
    separate_arguments(folders UNIX_COMMAND "${layer}")
    list(REMOVE_ITEM folders ".")
    foreach(folder ${folders})
      file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND sources ${folder_sources})
    endforeach()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tarvo_program(<target> NAME <file name> DIR <folder under the root> SOURCES ... [LIBS ...])
function(tarvo_program target)
  cmake_parse_arguments(P "" "NAME;DIR" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${P_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${TARVO_ROOT}/${P_DIR}
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/..")
  target_link_libraries(${target} PRIVATE tarvoplatform ${P_LIBS})
  add_dependencies(${target} root_tree)
  tarvo_root_product(TARGET ${target})
endfunction()

# tarvo_root_product(TARGET <target> | FILE <path> BY <target>): something the build
# writes into the installation root (a library, a program, a generated data file and
# the target that writes it). Together with the checked-in tree root/, these make a
# fresh installation; everything else in build/root was left there by runs (state and
# ini files, saved drawings) and is no part of one.
#
# Whatever target writes a product takes the product's fingerprint again once it has
# written it (tarvo_installation_check()), so that a target rebuilt alone leaves the
# installation as the check expects it. The target is called in the folder that makes it.
function(tarvo_root_product kind what)
  cmake_parse_arguments(P "" "BY" "" ${ARGN})
  if(kind STREQUAL "TARGET")
    set_property(GLOBAL APPEND PROPERTY TARVO_ROOT_PRODUCTS "$<TARGET_FILE:${what}>")
    set_property(GLOBAL APPEND PROPERTY TARVO_PRODUCT_TARGETS ${what})
    set_property(GLOBAL APPEND PROPERTY TARVO_REFRESH_${what} "$<TARGET_FILE:${what}>")
    set(writer ${what})
  else()
    if(NOT P_BY)
      message(FATAL_ERROR "tarvo_root_product(FILE ${what}): BY names the target that writes it")
    endif()
    set_property(GLOBAL APPEND PROPERTY TARVO_ROOT_PRODUCTS "${what}")
    set_property(GLOBAL APPEND PROPERTY TARVO_PRODUCT_TARGETS ${P_BY})
    set_property(GLOBAL APPEND PROPERTY TARVO_REFRESH_${P_BY} "${what}")
    set(writer ${P_BY})
  endif()
  # One refresh a writer, with all its products, once the folder has made the target.
  get_property(deferred GLOBAL PROPERTY TARVO_REFRESH_DEFERRED_${writer})
  if(NOT deferred)
    set_property(GLOBAL PROPERTY TARVO_REFRESH_DEFERRED_${writer} 1)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tarvo_product_refresh [[${writer}]])")
  endif()
endfunction()

# The fingerprint record of the installation check (tarvo_installation_check()).
set(TARVO_INSTALLATION_RECORD ${CMAKE_BINARY_DIR}/installation_fingerprints.txt)

# tarvo_product_refresh(<target>): after <target> has run, the fingerprints of the
# installation files it writes are taken again, when the suite has a record.
function(tarvo_product_refresh target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(files GLOBAL PROPERTY TARVO_REFRESH_${target})
  set(refresh ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_installation.py refresh
              ${TARVO_ROOT} ${TARVO_INSTALLATION_RECORD} ${files})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "UTILITY")
    # A custom target's own steps run at every build, even one that writes nothing: its
    # files are fingerprinted once they have been written again, beside a stamp.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.fingerprinted)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${refresh}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${files}
      VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
  else()
    add_custom_command(TARGET ${target} POST_BUILD COMMAND ${refresh} VERBATIM)
  endif()
endfunction()

# tarvo_product_target(): the target "product", the installation root with everything
# the build puts into it and nothing built only for the tests; the main job runs on it
# (run once every product is declared).
function(tarvo_product_target)
  get_property(targets GLOBAL PROPERTY TARVO_PRODUCT_TARGETS)
  add_custom_target(product)
  add_dependencies(product root_tree ${targets})
endfunction()

# tarvo_install(): what `cmake --install` puts under the prefix: the installation's drive
# in lib/tarvocad-volmark/root (cmake/install_root.cmake), made from the same manifest
# as the tests' fresh installations (run after tarvo_root_manifest).
function(tarvo_install)
  install(CODE "set(TARVO_SOURCE_TREE \"${CMAKE_SOURCE_DIR}/root\")
set(TARVO_BUILD_ROOT \"${TARVO_ROOT}\")
set(TARVO_ROOT_PRODUCTS \"${CMAKE_BINARY_DIR}/root_products.txt\")")
  install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_root.cmake)
endfunction()

# tarvo_root_manifest(): writes build/root_products.txt, one product of the installation
# root a line, for the tests that lay out a fresh installation.
function(tarvo_root_manifest)
  get_property(products GLOBAL PROPERTY TARVO_ROOT_PRODUCTS)
  list(JOIN products "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/root_products.txt CONTENT "${lines}\n")
endfunction()

# tarvo_tests(<dir> [LIBS ...] [SOURCES ...] [INCLUDES ...] [DEFINES ...] [DEPENDS ...]
#             [AS_NEEDED]):
# every <dir>/*_test.cpp becomes one test program whose cases CTest lists one by one.
# The programs of a folder link LIBS, see INCLUDES, are compiled with DEFINES and are
# built after DEPENDS (the resource libraries and data files they load at run time).
# With AS_NEEDED a program loads only the shared libraries of LIBS that it calls: a
# folder's tests can name the deliverables some of them run without every test loading
# them.
function(tarvo_tests dir)
  cmake_parse_arguments(T "AS_NEEDED" "" "LIBS;SOURCES;INCLUDES;DEFINES;DEPENDS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" prefix ${rel})
  foreach(src ${test_sources})
    get_filename_component(base ${src} NAME_WE)
    set(exe ${prefix}_${base})
    add_executable(${exe} ${src} ${T_SOURCES})
    # The test framework comes last, so that what it leaves undefined is taken from the
    # C++ library and never pulls a product object into the program.
    target_link_libraries(${exe} PRIVATE ${T_LIBS} tarvoplatform GTest::gtest_main GTest::gmock)
    if(T_AS_NEEDED)
      target_link_options(${exe} PRIVATE -Wl,--as-needed)
    endif()
    # A test program reports its failures by file and line from the test framework, not
    # from debug information: it is linked without the libraries' debug sections, which
    # would otherwise be copied into each of several hundred programs. The libraries
    # themselves keep theirs, and the sanitizer builds keep them for their stack traces.
    if(NOT TARVO_SANITIZE AND NOT TARVO_FUZZ)
      target_link_options(${exe} PRIVATE -Wl,--strip-debug)
    endif()
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/platform/testing ${T_INCLUDES})
    target_compile_definitions(${exe} PRIVATE
      TARVO_TEST_FIXTURES="${dir}/fixtures"
      TARVO_BUILD_ROOT="${TARVO_ROOT}" ${T_DEFINES})
    add_dependencies(${exe} root_tree ${T_DEPENDS})
    # Built a few folders at a time by their runner, never all at once (see the option).
    if(TARVO_TEST_PROGRAMS_APART)
      set_target_properties(${exe} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
    # A module's shell tests start the electrical shell on the installation the build lays
    # out: built alone they must find every product of it built, not stale copies.
    if(dir MATCHES "/tests/shell$")
      add_dependencies(${exe} product)
    endif()
    set_property(GLOBAL APPEND PROPERTY TARVO_TEST_PROGRAMS ${exe})
    set_property(GLOBAL APPEND PROPERTY TARVO_TEST_PROGRAM_FOLDERS ${rel})
    # Sessions on a virtual X server drive it with timed input: they run alone, so
    # that a loaded machine does not starve them.
    set(serial "")
    if(base MATCHES "^x11_")
      set(serial RUN_SERIAL TRUE)
    endif()
    # Each case carries its folder as a label, so that a run can take the programs a
    # few folders at a time (scripts/test-sanitized).
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED tarvo_installation LABELS "folder:${rel}" ${serial})
  endforeach()
endfunction()

# tarvo_test_fixture(<target>...): a library built only for tests, which they install
# under a product's file name.
function(tarvo_test_fixture)
  set_property(GLOBAL APPEND PROPERTY TARVO_TEST_FIXTURES ${ARGN})
endfunction()

# tarvo_test_exports_check(): the test that no test program or fixture defines an
# export of a product library (run once every test and product is declared).
function(tarvo_test_exports_check)
  get_property(programs GLOBAL PROPERTY TARVO_TEST_PROGRAMS)
  get_property(fixtures GLOBAL PROPERTY TARVO_TEST_FIXTURES)
  set(lines "")
  foreach(exe ${programs})
    string(APPEND lines "object $<JOIN:$<TARGET_OBJECTS:${exe}>,\nobject >\n")
  endforeach()
  foreach(fixture ${fixtures})
    string(APPEND lines "fixture $<TARGET_FILE:${fixture}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_objects.txt CONTENT "${lines}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME TestsDefineNoProductExport
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/drawcore/tests/check_test_exports.py
            ${CMAKE_BINARY_DIR}/test_objects.txt ${CMAKE_BINARY_DIR}/root_products.txt)
endfunction()

# tarvo_test_discovery_check(): the test that listing the cases of a test program, as
# the build does for each of them, shows no message box, dialog or beep (run once every
# test is declared).
function(tarvo_test_discovery_check)
  get_property(programs GLOBAL PROPERTY TARVO_TEST_PROGRAMS)
  get_property(folders GLOBAL PROPERTY TARVO_TEST_PROGRAM_FOLDERS)
  tarvo_target_file_list(${CMAKE_BINARY_DIR}/test_programs.txt ${programs})
  # Every test program by folder: "<folder> <target> <file>", one a line.
  set(lines "")
  foreach(exe folder IN ZIP_LISTS programs folders)
    string(APPEND lines "${folder} ${exe} $<TARGET_FILE:${exe}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_program_folders.txt CONTENT "${lines}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME TestDiscoveryShowsNothing
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_discovery.py
            ${CMAKE_BINARY_DIR}/test_programs.txt)
  set_tests_properties(TestDiscoveryShowsNothing PROPERTIES FIXTURES_REQUIRED tarvo_installation)
  # Under the sanitizers the programs are listed with the options the discovery gives them.
  if(tarvo_sanitizer_environment)
    set_tests_properties(TestDiscoveryShowsNothing PROPERTIES ENVIRONMENT "${tarvo_sanitizer_environment}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Resources.cmake)

# tarvo_component_order_check(): the test that the components depend on each other one
# way only, on includes and on object symbols (cmake/check_components.py), in the ranks
# of cmake/component_ranks.txt, and that no file outside a module's folder includes its
# files or calls what only it defines. Writes each component's rank, folders, sources,
# include paths and objects, and every compiled target's own, into build/components.txt
# (run once every product and test is declared).
function(tarvo_component_order_check)
  set(ranks_file ${CMAKE_SOURCE_DIR}/cmake/component_ranks.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ranks_file})
  file(STRINGS ${ranks_file} rank_lines REGEX "^[0-9]")
  # Every library of a module folder but the test fixtures and the resource libraries.
  get_property(fixtures GLOBAL PROPERTY TARVO_TEST_FIXTURES)
  set(module_targets "")
  file(GLOB module_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/modules/*)
  foreach(dir ${module_dirs})
    if(IS_DIRECTORY ${dir})
      get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
      foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$" AND NOT t IN_LIST fixtures
            AND NOT t MATCHES "Rc$")
          list(APPEND module_targets ${t})
        endif()
      endforeach()
    endif()
  endforeach()
  set(lines "")
  foreach(entry ${rank_lines})
    string(REGEX REPLACE "[ \t]+" ";" parts "${entry}")
    list(GET parts 0 rank)
    list(GET parts 1 name)
    list(GET parts 2 folders)
    list(GET parts 3 targets)
    string(REPLACE "," ";" folders "${folders}")
    if(targets STREQUAL "*")
      set(targets ${module_targets})
    else()
      string(REPLACE "," ";" targets "${targets}")
    endif()
    string(APPEND lines "component ${name} ${rank}\n")
    foreach(folder ${folders})
      string(APPEND lines "folder ${name} ${CMAKE_SOURCE_DIR}/${folder}\n")
    endforeach()
    foreach(t ${targets})
      set(dir "$<TARGET_PROPERTY:${t},SOURCE_DIR>")
      # A face of declarations only compiles nothing: its include paths are its own.
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        string(APPEND lines "include ${name} $<JOIN:$<TARGET_PROPERTY:${t},INTERFACE_INCLUDE_DIRECTORIES>,\ninclude ${name} >\n")
        continue()
      endif()
      string(APPEND lines
        "source ${name} ${dir} $<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\nsource ${name} ${dir} >\n"
        "include ${name} $<JOIN:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,\ninclude ${name} >\n"
        "object ${name} ${dir} $<JOIN:$<TARGET_OBJECTS:${t}>,\nobject ${name} ${dir} >\n")
    endforeach()
  endforeach()
  # Every compiled target of the tree, tests and their support included, each with its
  # own include paths: what a module's folder lends to nobody is checked over all of them.
  tarvo_compiled_targets(${CMAKE_SOURCE_DIR} all_targets)
  foreach(t ${all_targets})
    set(dir "$<TARGET_PROPERTY:${t},SOURCE_DIR>")
    string(APPEND lines
      "target ${t} ${dir}\n"
      "tsource ${t} ${dir} $<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\ntsource ${t} ${dir} >\n"
      "tinclude ${t} $<JOIN:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,\ntinclude ${t} >\n"
      "tobject ${t} ${dir} $<JOIN:$<TARGET_OBJECTS:${t}>,\ntobject ${t} ${dir} >\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/components.txt CONTENT "${lines}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ComponentOrder
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_components.py
            ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/components.txt
            ${CMAKE_SOURCE_DIR}/cmake/component_order_known.txt)
endfunction()

# tarvo_compiled_targets(<dir> <out>): the targets below <dir> that compile sources of
# their own (libraries and programs).
function(tarvo_compiled_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(sources ${t} SOURCES)
      if(sources)
        list(APPEND found ${t})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tarvo_compiled_targets(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tarvo_installation_check(): the tests leave the build's own installation as they
# found it. Its files are fingerprinted before the first test program runs and
# compared after the last (a CTest fixture that every test program requires).
function(tarvo_installation_check)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(script ${CMAKE_SOURCE_DIR}/cmake/check_installation.py)
  set(record ${TARVO_INSTALLATION_RECORD})
  add_test(NAME InstallationFingerprinted
    COMMAND ${Python3_EXECUTABLE} ${script} snapshot ${TARVO_ROOT} ${record})
  set_tests_properties(InstallationFingerprinted PROPERTIES FIXTURES_SETUP tarvo_installation)
  add_test(NAME InstallationUnchangedByTheTests
    COMMAND ${Python3_EXECUTABLE} ${script} compare ${TARVO_ROOT} ${record})
  set_tests_properties(InstallationUnchangedByTheTests PROPERTIES FIXTURES_CLEANUP tarvo_installation)
  add_test(NAME InstallationCheck
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/tests/check_installation_test.py)
endfunction()

# tarvo_layer_symbols_check(<test> LAYERS <layer>... TARGETS <target>...): the test that
# no object of a layer calls what only a layer above it defines (cmake/check_layer_symbols.py),
# beside the check of the layers' includes. A layer is one string of folders, relative
# to the targets' source folder ("." for the sources in that folder itself), lowest first (a large module's layers.cmake, the module
# library's layer_order.cmake).
function(tarvo_layer_symbols_check test)
  cmake_parse_arguments(L "" "" "LAYERS;TARGETS" ${ARGN})
  set(lines "")
  set(rank 0)
  foreach(layer ${L_LAYERS})
    separate_arguments(folders UNIX_COMMAND "${layer}")
    foreach(folder ${folders})
      string(APPEND lines "layer ${rank} ${folder}\n")
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  foreach(t ${L_TARGETS})
    string(APPEND lines "object ${t} $<JOIN:$<TARGET_OBJECTS:${t}>,\nobject ${t} >\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${test}.txt CONTENT "${lines}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ${test}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_layer_symbols.py ${CMAKE_BINARY_DIR}/${test}.txt)
endfunction()
