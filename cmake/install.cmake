# What `make install` (cmake --install) puts where: both programs, their man pages, and for
# the window program a desktop entry and its icon in the sizes the desktop looks for.
# `make deb` packs the same through CPack.
include(GNUInstallDirs)

install(TARGETS znq41-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/man/znq41-headless.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(ZNQ_WINDOW)
  install(TARGETS znq41 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES data/man/znq41.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZNQ41 project <znq41@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library packages, found by dpkg-shlibdeps
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
include(CPack)
