# The folders of the module library in their order, used one way only: a file of a
# folder includes nothing of a folder after it. The kit's folders come first: they are
# compiled into the module kit (modulekit), which the shell compiles in; the library's
# folders are compiled into the module library proper (modulelib), on the shell's face;
# settings/ is the settings dialog families' library on top. The build takes its
# sources from these lists, and the component check its idea of kit and library.
set(modulelib_kit_layers frame stores plandata docfiles)
set(modulelib_library_layers moduleentry symbols plans pointfiles iec moduleframe)
set(modulelib_top_layers settings)

# Run as a script with ROOT (the test modulelib_layer_order): fails when a product file
# of a lower folder includes a higher one, or when a folder holding sources is in no
# list. Tests are no layer's: they link the whole library and may set up with what lies
# above the folder they test.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(SET CMP0057 NEW)
  set(layers ${modulelib_kit_layers} ${modulelib_library_layers} ${modulelib_top_layers})
  set(failures "")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry IN_LIST layers AND NOT entry MATCHES "^(include|tools)$")
      file(GLOB sources ${ROOT}/${entry}/*.cpp)
      if(sources)
        list(APPEND failures "${entry}/: a folder of sources in no layer")
      endif()
    endif()
  endforeach()
  list(LENGTH layers layer_count)
  math(EXPR last_index "${layer_count} - 1")
  math(EXPR last_lower "${layer_count} - 2")
  foreach(lower_index RANGE 0 ${last_lower})
    list(GET layers ${lower_index} lower)
    math(EXPR first_higher "${lower_index} + 1")
    file(GLOB_RECURSE files ${ROOT}/${lower}/*.h ${ROOT}/${lower}/*.cpp)
    list(FILTER files EXCLUDE REGEX "/tests/")
    foreach(f ${files})
      file(STRINGS ${f} includes REGEX "^#include \"")
      foreach(higher_index RANGE ${first_higher} ${last_index})
        list(GET layers ${higher_index} higher)
        foreach(line ${includes})
          if(line MATCHES "[\"/]${higher}/")
            list(APPEND failures "${f}: ${line}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "Includes against the layer order:\n${failures}")
  endif()
endif()
