# Fails the page's build when a function named in EXCEPTION_CATCHING_ALLOWED is defined in
# none of the libraries given: a renamed or re-typed function changes its link name, and
# catching would then be left out of it without a word.
#   cmake -DNM=emnm -DNAMES="a|b" -DLIBRARIES="x.a|y.a" -P check_catching_names.cmake
string(REPLACE "|" ";" NAMES "${NAMES}")
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")
set(defined "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND "${NM}" --defined-only "${library}" OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot list the symbols of ${library}")
  endif()
  string(APPEND defined "${symbols}")
endforeach()
foreach(name IN LISTS NAMES)
  string(FIND "${defined}" " ${name}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "EXCEPTION_CATCHING_ALLOWED names ${name}, which no library defines; "
                        "update the list in the top CMakeLists.txt")
  endif()
endforeach()
