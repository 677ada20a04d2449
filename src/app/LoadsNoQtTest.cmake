# cmake -DPROGRAM=path -P LoadsNoQtTest.cmake: fails when the program's shared
# libraries, as the dynamic loader resolves them, include Qt Test.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
if(libraries MATCHES "libQt6Test[^ ]*")
  message(FATAL_ERROR "${PROGRAM} loads ${CMAKE_MATCH_0}")
endif()
message(STATUS "${PROGRAM} loads no Qt Test library")
