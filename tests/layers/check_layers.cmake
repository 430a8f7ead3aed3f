# Fails when a file of a layer includes a header of a layer it may not use.
# The table is the "depends on" column of docs/ARCHITECTURE.md: a file under
# a layer's folder may include headers of its own folder and of the folders
# listed for it, and only platform/ may include an SDL header. Tests and
# benchmarks are not read. Includes without a folder (a header beside the
# file, a system header) are not layers and pass.
#   cmake -DROOT=<source tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

set(layers rules files text calendar scores resume engine platform app title window program tools)
set(uses_rules "")
set(uses_files "")
set(uses_text "")
set(uses_calendar "")
set(uses_scores files text calendar)
set(uses_resume rules files)
set(uses_engine files text)
set(uses_platform files text calendar)
set(uses_app rules files text calendar scores resume engine platform)
set(uses_title ${uses_app} app)
# embedded/: the byte arrays the build makes of the board's sprites.
set(uses_window ${uses_app} app embedded)
set(uses_program ${uses_app} app title window)
set(uses_tools rules files calendar scores resume engine)

set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT sources)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${ROOT} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_.-]+)/([^\"]*)\"")
        set(used ${CMAKE_MATCH_1})
        if(NOT used STREQUAL layer AND NOT used IN_LIST uses_${layer})
          string(JOIN ", " allowed ${uses_${layer}})
          if(NOT allowed)
            set(allowed "nothing of ours")
          endif()
          string(APPEND faults
                 "${shown} includes ${used}/${CMAKE_MATCH_2}; ${layer}/ may use ${allowed}\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*[<\"](SDL[^>\"]*)[>\"]" AND NOT layer STREQUAL platform)
        string(APPEND faults "${shown} includes ${CMAKE_MATCH_1}; only platform/ includes SDL\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "includes against the layers of docs/ARCHITECTURE.md (above)")
endif()
