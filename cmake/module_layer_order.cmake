# The layer check of a large module's feature folders. Run as a script with ROOT (the
# module's folder) and LAYERS (the name of the list its layers.cmake sets, lowest layer
# first, the folders of one layer in one string; "." stands for the files in the module's
# own folder, e.g. beside the frame): fails when a file of the module includes a header
# of a higher layer, when a folder of the module that holds sources or headers is in no
# layer, or when files lie in the module's folder and no layer names ".". A face of the
# module's own name laid out by its folders (include/<name>/<folder>/) counts by those
# folders, a header of the face itself (include/<name>/x.h) by the folder that defines
# it.
# Every source and header of the module is read (but for its tests/ and an exported face
# of another layout), and every quoted include: a header is looked for beside the
# including file first, then from the module's folder, as the compiler does, or by the
# folder's own name from the folder above it or in the face. A header found none of these
# ways is from outside the module (the module kit's frame/ headers are included by the
# same prefix as a frame/ folder of the module) and is not looked at.
cmake_minimum_required(VERSION 3.25)
include(${ROOT}/layers.cmake)
set(rank 0)
set(known "")
foreach(layer ${${LAYERS}})
  separate_arguments(folders UNIX_COMMAND "${layer}")
  foreach(folder ${folders})
    set(rank_${folder} ${rank})
    list(APPEND known ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(failures "")
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry MATCHES "^(tests|include)$" AND NOT entry IN_LIST known)
    # A folder without sources or headers (a generator's scripts) holds no code of a layer.
    file(GLOB_RECURSE code LIST_DIRECTORIES false ${ROOT}/${entry}/*.h ${ROOT}/${entry}/*.cpp)
    if(code)
      list(APPEND failures "${entry}/: a folder in no layer")
    endif()
  endif()
endforeach()

# A library's own face headers (include/<name>/x.h) stand in the layer of the folder that
# defines them: the folder holding the source of the header's name (x.cpp), or, for a
# header without one, the folder that <LAYERS>_face names it under ("folder x.h y.h",
# one string a folder). A face header of neither kind fails: it would be in no layer and
# let any layer include it.
get_filename_component(root_name ${ROOT} NAME)
file(GLOB face_headers LIST_DIRECTORIES false RELATIVE ${ROOT}/include/${root_name} ${ROOT}/include/${root_name}/*.h)
foreach(entry ${${LAYERS}_face})
  separate_arguments(named UNIX_COMMAND "${entry}")
  list(POP_FRONT named face_folder)
  if(NOT face_folder IN_LIST known)
    list(APPEND failures "${LAYERS}_face: ${face_folder} is no layer's folder")
  endif()
  foreach(header ${named})
    if(NOT header IN_LIST face_headers)
      list(APPEND failures "${LAYERS}_face: include/${root_name}/${header} is not in the face")
    endif()
    set(face_layer_${header} ${face_folder})
  endforeach()
endforeach()
foreach(header ${face_headers})
  string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
  foreach(folder ${known})
    if(NOT DEFINED face_layer_${header} AND EXISTS ${ROOT}/${folder}/${source})
      set(face_layer_${header} ${folder})
    endif()
  endforeach()
  if(NOT DEFINED face_layer_${header})
    list(APPEND failures "include/${root_name}/${header}: a face header in no layer (no ${source} in a layer's folder, not in ${LAYERS}_face)")
  endif()
endforeach()

# The layer folder of a file relative to ROOT: the longest folder of a layer it lies in,
# "." for a file of the module's folder itself, the defining folder's for a header of the
# face; empty for a file of no layer, of the tests or of another face.
function(layer_folder_of relative out)
  set(${out} "" PARENT_SCOPE)
  # A face laid out by the folders (include/<name>/<folder>/...) gives its headers the
  # layer of their folder; a header of the face itself has its defining folder's.
  if(relative MATCHES "^include/${root_name}/")
    string(REGEX REPLACE "^include/${root_name}/" "" relative "${relative}")
    if(relative MATCHES "/")
      string(REGEX REPLACE "/[^/]+$" "" face_folder "${relative}")
      if(NOT face_folder IN_LIST known)
        return()
      endif()
    elseif(DEFINED face_layer_${relative})
      set(${out} "${face_layer_${relative}}" PARENT_SCOPE)
      return()
    endif()
  endif()
  if(relative MATCHES "(^|/)tests/" OR relative MATCHES "^include/" OR relative MATCHES "^\\.\\./")
    return()
  endif()
  if(NOT relative MATCHES "/")
    if(DEFINED rank_.)
      set(${out} "." PARENT_SCOPE)
    endif()
    return()
  endif()
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder ${known})
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${relative}" 0 ${length} prefix)
    if(prefix STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# A library of the module library is included by its folder's name too
# ("terminalcatalogue/model/strip_check.h"), from the folder above it.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
list(SORT files)
foreach(shown ${files})
  layer_folder_of("${shown}" folder)
  if(folder STREQUAL "")
    if(NOT shown MATCHES "/" AND NOT DEFINED rank_.)
      list(APPEND failures "${shown}: a file of the module's folder, which no layer names (\".\")")
    endif()
    continue()
  endif()
  set(f ${ROOT}/${shown})
  get_filename_component(here ${f} DIRECTORY)
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(EXISTS ${here}/${header} AND NOT IS_DIRECTORY ${here}/${header})
      set(found ${here}/${header})
    elseif(EXISTS ${ROOT}/${header} AND NOT IS_DIRECTORY ${ROOT}/${header})
      set(found ${ROOT}/${header})
    elseif(header MATCHES "^${root_name}/" AND EXISTS ${ROOT}/../${header} AND NOT IS_DIRECTORY ${ROOT}/../${header})
      set(found ${ROOT}/../${header})
    elseif(header MATCHES "^${root_name}/" AND EXISTS ${ROOT}/include/${header} AND NOT IS_DIRECTORY ${ROOT}/include/${header})
      set(found ${ROOT}/include/${header})
    else()
      continue()
    endif()
    file(RELATIVE_PATH included_relative ${ROOT} ${found})
    cmake_path(NORMAL_PATH included_relative)
    layer_folder_of("${included_relative}" included)
    if(NOT included STREQUAL "" AND rank_${included} GREATER rank_${folder})
      list(APPEND failures "${shown}: ${line}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "Includes against the layer order of ${ROOT}:\n${shown}")
endif()
