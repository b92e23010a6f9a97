# Fails unless the committed tables of the correctly rounded functions are
# exactly what make_rounding_tables writes from MPFR. Run by CTest:
#   cmake -DGENERATOR=... -DHEADER=... -P compare_tables.cmake
execute_process(COMMAND "${GENERATOR}" OUTPUT_VARIABLE generated RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GENERATOR} failed")
endif()
file(READ "${HEADER}" committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${HEADER} differs from what ${GENERATOR} writes: regenerate it with\n"
                      "  build/bin/make_rounding_tables > ${HEADER}")
endif()
