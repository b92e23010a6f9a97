# Fails when a library of the engine calls a transcendental function of the
# C library or contains an x87 transcendental instruction: both give results
# whose last bit depends on the processor. Run by CTest over the libraries of
# every layer:
#   cmake "-DLIBRARIES=lib1.a|lib2.a|..." -DNM=... -DOBJDUMP=... -P check_no_transcendentals.cmake
foreach(tool NM OBJDUMP)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found: '${${tool}}'")
  endif()
endforeach()

string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(total 0)
foreach(LIBRARY IN LISTS libraries)
  execute_process(COMMAND "${NM}" -u "${LIBRARY}" OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} -u ${LIBRARY} failed")
  endif()
  set(functions "exp|exp2|expm1|log|log10|log2|log1p|pow|sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|cbrt|hypot|erf|erfc|tgamma|lgamma")
  string(REGEX MATCHALL "[ \t]U[ \t]+(__)?(${functions})[fl]?(_finite)?\n" calls "${undefined}\n")
  if(calls)
    message(FATAL_ERROR "the engine calls the C library's transcendental functions:\n${calls}")
  endif()

  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${LIBRARY}"
                  OUTPUT_VARIABLE disassembly RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -d ${LIBRARY} failed")
  endif()
  string(REGEX MATCHALL "[ \t](f2xm1|fyl2xp1|fyl2x|fsincos|fsin|fcos|fptan|fpatan)[ \t\r\n]"
         instructions "${disassembly}")
  if(instructions)
    message(FATAL_ERROR "x87 transcendental instructions in the engine: ${instructions}")
  endif()
  string(LENGTH "${disassembly}" size)
  math(EXPR total "${total} + ${size}")
  message(STATUS "no C library transcendental and no x87 transcendental instruction in ${LIBRARY}")
endforeach()
if(total LESS 100000)
  message(FATAL_ERROR "the disassembly of ${LIBRARIES} is suspiciously short")
endif()
