# The layer check of a large module's feature folders. Run as a script with ROOT (the
# module's folder) and LAYERS (the name of the list its layers.cmake sets, lowest layer
# first, the folders of one layer in one string): fails when a file of a folder includes
# a header of a folder of a higher layer, or when a folder of the module is in no layer.
# An include names a folder of the module only when the header is there: the module
# kit's frame/ headers are included by the same prefix.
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
    list(APPEND failures "${entry}/: a folder in no layer")
  endif()
endforeach()

foreach(folder ${known})
  file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/([^\"]+)\".*" "\\1;\\2" target "${line}")
      list(GET target 0 included)
      list(GET target 1 header)
      if(DEFINED rank_${included} AND EXISTS ${ROOT}/${included}/${header}
         AND rank_${included} GREATER rank_${folder})
        file(RELATIVE_PATH shown ${ROOT} ${f})
        list(APPEND failures "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "Includes against the layer order of ${ROOT}:\n${shown}")
endif()
