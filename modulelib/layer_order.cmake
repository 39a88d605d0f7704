# The folders of the module library in their order, used one way only: a file of a
# folder includes nothing of a folder after it. The kit's folders come first: they are
# compiled into the module kit (modulekit), which the shell compiles in; the library's
# folders are compiled into the module library proper (modulelib), on the shell's face;
# above them the logical pages (logical/), the settings families (settings/) and the
# subsystem libraries, each a library of its own; a library of several folders gives
# each of them ("raster/wires"), lowest first. The build takes the kit's and the
# library's sources from these lists; cmake/component_ranks.txt names the same folders
# for the component check.
set(modulelib_kit_layers frame stores plandata docfiles)
set(modulelib_library_layers moduleentry symbols plans pointfiles iec moduleframe)
set(modulelib_top_layers logical settings)
# The circuit diagram module's subsystems that others compile in: its shell's shared
# services, then the raster with its three folders in their order, then the potential
# numbering on it.
list(APPEND modulelib_top_layers circuitshell raster/base raster/wires raster/connections potnumbering)
# The documentation output, on the logical pages.
list(APPEND modulelib_top_layers docoutput)
# The cable entry subsystem's shared part (the picture viewer), on the library, below the
# terminal catalogue that shows its pictures with it.
list(APPEND modulelib_top_layers cableentry)
# The layout picture view of the cabinet layout and catalogue picker modules, on the
# library, below the terminal catalogue whose device popup shows it.
list(APPEND modulelib_top_layers layoutpicture)
# The connection place unit with the rails' strip lists, on the library, below the
# terminal catalogue whose strip editor keeps its rows in that unit's layout.
list(APPEND modulelib_top_layers connectionplace)
# The terminal catalogue's services, on the library.
list(APPEND modulelib_top_layers terminalcatalogue)
# The deviation lists, on the documentation output.
list(APPEND modulelib_top_layers deviationlists)
# The single-line elements of the cover page and single-line modules, on the library.
list(APPEND modulelib_top_layers singleline)
# The logical nodes that Frontleaf, Baylogic and Diradar compile in, on the library's
# entity model.
list(APPEND modulelib_top_layers logicalnodes)
# The connection tables of the cover page and the station bus, on the logical nodes' table
# kit.
list(APPEND modulelib_top_layers connectiontables)
# The data sources of the stamp editor and the database lists, on the library.
list(APPEND modulelib_top_layers datasources)
# The page printing's shared part, on the documentation output.
list(APPEND modulelib_top_layers pageprint)
# The substation model and its evaluation from the single-line pages, on the library.
list(APPEND modulelib_top_layers stationbus)
# The utility data mode of the single-line module and the project manager's conversion.
list(APPEND modulelib_top_layers utilitymode)
# The cable assignment and cable lists of the cable laying module, on the library.
list(APPEND modulelib_top_layers cablelists)
# The materials subsystem's shared part, on the cable lists whose cables it lists.
list(APPEND modulelib_top_layers materialsedit)
# The fitting plans' generation of the fitting, analysis and chart modules, on the raster
# and the circuit shell.
list(APPEND modulelib_top_layers fittingplans)
# The station bus's communication devices, wires and refresh, on the substation model and
# the logical nodes; its folders use each other.
list(APPEND modulelib_top_layers baydevices)

# Run as a script with ROOT (the test modulelib_layer_order): fails when a product file
# of a lower folder includes a higher one, by the folder ("plans/...", a library's face
# "raster/wires/..."); when a folder holding sources is in no list; and when
# the component ranks give the kit or the library other folders. Tests are no layer's:
# they link the whole library and may set up with what lies above the folder they test.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(SET CMP0057 NEW)
  set(layers ${modulelib_kit_layers} ${modulelib_library_layers} ${modulelib_top_layers})
  set(failures "")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry IN_LIST layers AND NOT entry STREQUAL "tools")
      file(GLOB sources ${ROOT}/${entry}/*.cpp)
      if(sources)
        list(APPEND failures "${entry}/: a folder of sources in no layer")
      endif()
      # A library of several folders: each of its folders is a layer of its own.
      set(inner_layers ${layers})
      list(FILTER inner_layers INCLUDE REGEX "^${entry}/")
      if(inner_layers)
        file(GLOB inner LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/${entry}/*)
        foreach(folder ${inner})
          file(GLOB sources ${ROOT}/${folder}/*.cpp)
          if(sources AND NOT folder IN_LIST layers AND NOT folder MATCHES "/tests$")
            list(APPEND failures "${folder}/: a folder of sources in no layer")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  file(STRINGS ${ROOT}/../cmake/component_ranks.txt ranks REGEX "^[0-9]+ (kit|modulelib) ")
  foreach(component kit modulelib)
    if(component STREQUAL "kit")
      set(wanted ${modulelib_kit_layers})
    else()
      set(wanted ${modulelib_library_layers})
    endif()
    list(TRANSFORM wanted PREPEND modulelib/)
    list(SORT wanted)
    set(ranked "")
    foreach(line ${ranks})
      if(line MATCHES "^[0-9]+ ${component} ([^ ]+) ")
        string(REPLACE "," ";" ranked "${CMAKE_MATCH_1}")
        list(SORT ranked)
      endif()
    endforeach()
    if(NOT ranked STREQUAL wanted)
      list(APPEND failures "cmake/component_ranks.txt: ${component} holds ${ranked}, the layers ${wanted}")
    endif()
  endforeach()
  list(LENGTH layers layer_count)
  math(EXPR last_index "${layer_count} - 1")
  math(EXPR last_lower "${layer_count} - 2")
  foreach(lower_index RANGE 0 ${last_lower})
    list(GET layers ${lower_index} lower)
    math(EXPR first_higher "${lower_index} + 1")
    file(GLOB_RECURSE files ${ROOT}/${lower}/*.h ${ROOT}/${lower}/*.cpp)
    # A folder of a library of several keeps its face headers in the library's face,
    # under the folder's name (raster/include/raster/wires/).
    if(lower MATCHES "^([^/]+)/")
      file(GLOB_RECURSE face_files ${ROOT}/${CMAKE_MATCH_1}/include/${lower}/*.h)
      list(APPEND files ${face_files})
    endif()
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
