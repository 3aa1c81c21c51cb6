# find_package for a library the programs cannot be built without. When it is missing the
# configure stops with one line naming it and the Debian package that brings it (and any
# other way out, the rest of the arguments), rather than CMake's page about package
# configuration files. A macro, so that the package's variables and targets are the
# caller's.
macro(znq_require_package name debian_package)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    string(JOIN " " znq_way_out ${ARGN})
    if(znq_way_out)
      set(znq_way_out "; ${znq_way_out}")
    endif()
    message(FATAL_ERROR "${name} not found: install ${debian_package} (Debian, Ubuntu), or "
                        "name its folder in CMAKE_PREFIX_PATH${znq_way_out}")
  endif()
endmacro()
