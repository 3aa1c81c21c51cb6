# The program's layers, bottom up. Each layer is one static library made of every .cpp in
# its folder under src/ (main.cpp excepted: that is a host's program). USES names the layers
# whose headers it may include; it links exactly those, so the libraries form one
# direction and need no link groups. The table of uses is written to layers.txt in the
# build folder, and tests/build/layering.sh checks every #include against it.
function(znq_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  string(REPLACE "/" "_" name "znq_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}/src")
  foreach(used IN LISTS arg_USES)
    string(REPLACE "/" "_" used_name "znq_${used}")
    if(NOT TARGET ${used_name})
      message(FATAL_ERROR "layer ${folder} uses ${used}, which is not declared below it")
    endif()
    target_link_libraries(${name} ${scope} ${used_name})
  endforeach()
  list(JOIN arg_USES " " uses_text)
  set_property(GLOBAL APPEND_STRING PROPERTY ZNQ_LAYER_TABLE "${folder}: ${uses_text}\n")
endfunction()

# Writes the table of layers for the layering check.
function(znq_write_layer_table)
  get_property(table GLOBAL PROPERTY ZNQ_LAYER_TABLE)
  file(WRITE "${CMAKE_BINARY_DIR}/layers.txt" "${table}")
endfunction()

# Tests of one subsystem: every *_test.cpp under tests/<folder>, one executable.
function(znq_test_suite name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE ZNQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The mission's moment is in UTC by the zone's rules: every suite runs in one zone.
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "TZ=UTC")
endfunction()
