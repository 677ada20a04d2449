# qex_add_test_folder(NAME folder LIBS libs...)
# Every *_test.cpp in the folder goes into one GoogleTest program; each test
# case becomes its own ctest entry, discovered when ctest runs.
function(qex_add_test_folder name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*_test.cpp" "${folder}/*_support.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock qex_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  qex_precompile(${name} GTEST)
  target_compile_definitions(${name} PRIVATE
    QEX_FIXTURES_DIR="${QEX_FIXTURES_DIR}"
    QEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QEX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests that run the xbase tool find it in the build's bin folder
  # (QEX_XBASE_TOOL overrides); make sure it is built with them.
  add_dependencies(${name} xbase_tool)
  # Parameterised cases are named by their name generators; without NO_PRETTY_VALUES
  # CMake would append the printed parameter (raw bytes, addresses) to the name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
