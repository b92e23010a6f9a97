# Fails when a source of an engine layer includes what the layer may not:
# a header of a higher layer, of the store, render, gui or cli, or of Qt.
#
#   cmake -DENGINE_DIR=src/engine -DLAYERS=shell=shell|numerics=shell,numerics|...
#         -P check_layer_includes.cmake
#
# LAYERS names each folder with the folders it may include from.

cmake_minimum_required(VERSION 3.25)

if(NOT ENGINE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "check_layer_includes: ENGINE_DIR and LAYERS are required")
endif()

string(REPLACE "|" ";" layers "${LAYERS}")
set(faults "")
# Every folder of the engine is a layer with its place in the order.
file(GLOB folders LIST_DIRECTORIES true ${ENGINE_DIR}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder})
    get_filename_component(name ${folder} NAME)
    if(NOT LAYERS MATCHES "(^|\\|)${name}=")
      string(APPEND faults "\n  ${folder}: a folder that is no layer of the engine")
    endif()
  endif()
endforeach()
set(checked 0)
foreach(entry IN LISTS layers)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 allowed)
  string(REPLACE "," ", " allowedText "${allowed}")
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB sources ${ENGINE_DIR}/${layer}/*.h ${ENGINE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"engine/([a-z_]+)/")
        list(FIND allowed "${CMAKE_MATCH_1}" found)
        if(found LESS 0)
          string(APPEND faults "\n  ${source}: ${line} (the ${layer} layer uses only ${allowedText})")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"(store|render|gui|cli)/")
        string(APPEND faults "\n  ${source}: ${line} (the engine uses no front end)")
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q")
        string(APPEND faults "\n  ${source}: ${line} (the engine includes no Qt header)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the order of the engine's layers:${faults}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "check_layer_includes: no sources found under ${ENGINE_DIR}")
endif()
