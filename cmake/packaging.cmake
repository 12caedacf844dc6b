# Installation into the usual freedesktop places, and a Debian package built with CPack:
#   cmake --install build --prefix /usr        or        cd build && cpack -G DEB
# Included from the top-level CMakeLists.txt once the loopdemo target exists.

include(GNUInstallDirs)

set(LOOPDEMO_APP_ID org.loopdemo.loopdemo)
set(LOOPDEMO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS loopdemo
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
    install(FILES ${LOOPDEMO_QTBASE_RU} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endif()

# The freedesktop files and the Debian package are for Linux and the BSDs; on Windows the
# installer is made by scripts/windows-build.sh, and a browser gets the page of web-build.sh.
if(NOT (UNIX AND NOT APPLE) OR EMSCRIPTEN)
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

# The manual pages (English, and Russian under ru/), and the package's changelog and copyright
# where Debian keeps them. Manual pages and changelogs are installed compressed, as Debian's
# policy wants them: gzip -9n, so that the package builds the same every time.
find_program(LOOPDEMO_GZIP gzip)
if(LOOPDEMO_GZIP)
    set(LOOPDEMO_GZIPPED ${PROJECT_BINARY_DIR}/gzipped)
    set(gzipped_files)
    foreach(pair "man/loopdemo.1:man/man1/loopdemo.1.gz" "man/loopdemo.ru.1:man/ru/man1/loopdemo.1.gz"
                 "debian/changelog:doc/changelog.gz")
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 target)
        get_filename_component(folder ${LOOPDEMO_GZIPPED}/${target} DIRECTORY)
        add_custom_command(OUTPUT ${LOOPDEMO_GZIPPED}/${target}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${LOOPDEMO_GZIP} -9n -c ${LOOPDEMO_PACKAGING_DIR}/${source} > ${LOOPDEMO_GZIPPED}/${target}
            DEPENDS ${LOOPDEMO_PACKAGING_DIR}/${source}
            VERBATIM)
        list(APPEND gzipped_files ${LOOPDEMO_GZIPPED}/${target})
    endforeach()
    add_custom_target(loopdemo_gzipped_docs ALL DEPENDS ${gzipped_files})
    install(FILES ${LOOPDEMO_GZIPPED}/man/man1/loopdemo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${LOOPDEMO_GZIPPED}/man/ru/man1/loopdemo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
    install(FILES ${LOOPDEMO_GZIPPED}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${LOOPDEMO_PACKAGING_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Only for a lintian that validates AppStream metadata (Debian 13's); an older one calls the
# override's tag unknown. scripts/build-deb.sh tells which.
option(LOOPDEMO_LINTIAN_OVERRIDES "Install the package's lintian overrides" OFF)
if(LOOPDEMO_LINTIAN_OVERRIDES)
    install(FILES ${LOOPDEMO_PACKAGING_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME loopdemo)
endif()

# A stripped binary still carries the compilers' version notes; Debian's own packages drop them.
if(CMAKE_STRIP AND NOT APPLE AND NOT WIN32)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/loopdemo\")
        endif()")
endif()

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
# dpkg-shlibdeps adds the exact shared libraries the binary links, Qt's among them; the list
# below adds what it cannot see: the Qt platform plugins and Qt's Russian translation, loaded at
# run time, and the fonts the window is drawn with. The icon is installed into the hicolor theme,
# which icon lookups find only with that theme's index, from hicolor-icon-theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-wine, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
