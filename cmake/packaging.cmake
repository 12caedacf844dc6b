# Installation into the usual freedesktop places, and a Debian package built with CPack:
#   cmake --install build --prefix /usr        or        cd build && cpack -G DEB
# Included from the top-level CMakeLists.txt once the loopdemo target exists.

include(GNUInstallDirs)

set(LOOPDEMO_APP_ID org.loopdemo.loopdemo)
set(LOOPDEMO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS loopdemo
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION ${CMAKE_INSTALL_BINDIR})

# The freedesktop files and the Debian package are for Linux and the BSDs; on Windows the
# installer is made by scripts/windows-build.sh.
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

install(FILES ${LOOPDEMO_PACKAGING_DIR}/${LOOPDEMO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LOOPDEMO_PACKAGING_DIR}/${LOOPDEMO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${LOOPDEMO_PACKAGING_DIR}/icons/loopdemo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are rendered from the SVG once and kept in the tree, so a build needs no SVG tools.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${LOOPDEMO_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/loopdemo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# --- Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopdemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "loopdemo team")
set(CPACK_PACKAGE_CONTACT "loopdemo team <team@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "step-by-step demonstration of a while loop converting a number to binary")
# CPack puts the summary first and indents these lines, as a Debian control file wants; kept
# under 80 columns for the package tools that show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A classroom program for a first lesson on loops with a condition. It plays,
statement by statement, a short Pascal-like program that converts a decimal
number N into binary with a while loop, highlighting the current statement
and showing the variables as memory cells. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Release builds carry no debug information; stripping also drops the symbol table.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME loopdemo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "loopdemo team <team@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# dpkg-shlibdeps adds the exact shared libraries the binary links; the list below adds what it
# cannot see: the Qt platform plugins loaded at run time, and the fonts the window is drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, fonts-wine, fonts-liberation2")

include(CPack)
