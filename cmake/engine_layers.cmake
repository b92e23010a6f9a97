# The layers of the engine and the rules that keep them in order.
#
#   shell <- numerics <- thermo <- estimation, results <- column
#
# A layer may use itself and the layers to its left (results and estimation
# do not use each other). Two checks in the normal build hold every layer
# to it:
# - vexilor_add_layer gives each layer's library a link check: a program of
#   all the layer's objects linked with nothing but the libraries the layer
#   links, so a call into a layer above leaves a symbol undefined and the
#   link fails;
# - vexilor_check_layer_includes refuses an include of a higher layer's
#   header (which may hold inline code or constants the link never sees), of
#   a header of the store, render, gui or cli, and of any Qt header.

set(VEXILOR_ENGINE_LAYERS
    "shell=shell"
    "numerics=shell,numerics"
    "thermo=shell,numerics,thermo"
    "estimation=shell,numerics,thermo,estimation"
    "results=shell,numerics,thermo,results"
    "column=shell,numerics,thermo,estimation,results,column")

# A static library of one engine folder, and its link check.
function(vexilor_add_layer library)
  add_library(${library} STATIC ${ARGN})
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${library} PUBLIC vexilor_options)

  add_executable(${library}_link_check ${PROJECT_SOURCE_DIR}/cmake/layer_link_check.cpp)
  target_link_libraries(${library}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_target_properties(${library}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                         ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# The include check over every source of the engine, rerun when one changes.
function(vexilor_check_layer_includes)
  set(engine_dir ${PROJECT_SOURCE_DIR}/src/engine)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${engine_dir}/*.h ${engine_dir}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer_includes.stamp)
  list(JOIN VEXILOR_ENGINE_LAYERS "|" layers)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${engine_dir} "-DLAYERS=${layers}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake
    COMMENT "Checking the includes of the engine's layers"
    VERBATIM)
  add_custom_target(vexilor_layer_includes ALL DEPENDS ${stamp})
endfunction()
