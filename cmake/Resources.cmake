# Resource libraries: a deliverable's resource script (dialogs, menus, string tables,
# bitmaps) compiled into a shared object that embeds the script and its files,
# installed under the name the system loads it by.

# tarvo_resource_library(<target> NAME <file name> DIR <folder under the root>
#                        SCRIPT <file.rc> [FILES ...])
# E.g. NAME SegbaseHunRc.dll DIR TarvoWin32 gives build/root/TarvoWin32/SegbaseHunRc.dll.
# The script is checked by tarvorc: an error fails the build with its file and line.
# FILES lists files the script names (bitmaps, icons); tarvorc also reports them to
# the build, so listing them is optional. An absolute DIR is used as it is (tests).
function(tarvo_resource_library target)
  cmake_parse_arguments(R "" "NAME;DIR;SCRIPT" "FILES" ${ARGN})
  if(NOT R_NAME OR NOT R_SCRIPT OR NOT DEFINED R_DIR)
    message(FATAL_ERROR "tarvo_resource_library(${target}): NAME, DIR and SCRIPT are required")
  endif()
  get_filename_component(script ${R_SCRIPT} ABSOLUTE)
  set(files)
  foreach(f ${R_FILES})
    get_filename_component(abs ${f} ABSOLUTE)
    list(APPEND files ${abs})
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND tarvorc ${script} ${generated} ${generated}.d
    DEPENDS tarvorc ${script} ${files}
    DEPFILE ${generated}.d
    COMMENT "Checking resource script ${R_SCRIPT}"
    VERBATIM)
  if(IS_ABSOLUTE "${R_DIR}")
    set(out_dir ${R_DIR})
  else()
    set(out_dir ${TARVO_ROOT}/${R_DIR})
    tarvo_root_product(TARGET ${target})
  endif()
  add_library(${target} SHARED ${generated})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/rc)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${R_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${out_dir})
  if(NOT TARVO_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  add_dependencies(${target} root_tree)
endfunction()
