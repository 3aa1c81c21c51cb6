# What `make install` (cmake --install) puts where: the programs, their man pages, the
# copyright and changelog files, and for the window program a desktop entry and its icon in
# the sizes the desktop looks for. `make deb` packs the same through CPack.
include(GNUInstallDirs)

set(ZNQ_PACKAGE_MAINTAINER "ZNQ41 project <znq41@example.org>"
    CACHE STRING "The package's maintainer, as Debian's control and changelog files name it")

# Man pages and the changelog go gzip-compressed, as Debian's policy asks; -n leaves the
# name and time out, so that the package is the same on every build.
find_program(ZNQ_GZIP gzip REQUIRED)
set(packed_dir "${CMAKE_BINARY_DIR}/packed")
set(packed_files)
function(znq_packed source)  # makes packed/NAME.gz from `source`; the copy goes with gzip
  get_filename_component(name "${source}" NAME)
  add_custom_command(
    OUTPUT "${packed_dir}/${name}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${packed_dir}/${name}"
    COMMAND "${ZNQ_GZIP}" -9nf "${packed_dir}/${name}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}")
  set(packed_files ${packed_files} "${packed_dir}/${name}.gz" PARENT_SCOPE)
endfunction()

configure_file(data/debian/changelog.in "${CMAKE_BINARY_DIR}/generated/changelog" @ONLY)
znq_packed("${CMAKE_BINARY_DIR}/generated/changelog")
set(man_pages znq41-headless.1 znq41-passes.1)
if(ZNQ_WINDOW)
  list(APPEND man_pages znq41.1)
endif()
foreach(page IN LISTS man_pages)
  znq_packed("${CMAKE_SOURCE_DIR}/data/man/${page}")
  install(FILES "${packed_dir}/${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(packed_files ALL DEPENDS ${packed_files})
install(FILES data/debian/copyright "${packed_dir}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(TARGETS znq41-headless znq41-passes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(ZNQ_WINDOW)
  install(TARGETS znq41 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES data/znq41.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/znq41-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME znq41.png)
  endforeach()
  install(FILES data/icons/znq41.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME znq41)
set(CPACK_PACKAGE_VENDOR "ZNQ41 project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ground-track plotter for circular Earth orbits")
set(CPACK_PACKAGE_DESCRIPTION
    "Draws the ground track of an object in a circular Earth orbit, minute by
minute, on a world map, on an emulated PC screen. znq41 runs it in a desktop
window; znq41-headless runs it from a key script on a virtual screen and
writes snapshots, traces and the final screen, for tests and batch runs;
znq41-passes lists every object's passes over a place from element sets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZNQ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library packages, found by dpkg-shlibdeps
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
include(CPack)
