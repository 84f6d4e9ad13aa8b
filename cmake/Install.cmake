# The standard install layout of a desktop game, and its Debian package:
#   bin/zintrel                                the game
#   lib/zintrel/zintrel-desktop.so             its window (opened by bin/zintrel)
#   share/zintrel/                             the generated assets (found from bin/)
#   share/applications, share/icons/hicolor,   the menu entry, icon and
#   share/metainfo                             software-centre data
#   share/doc/zintrel/                         licences, copyright, changelog.gz and
#                                              the README
include(GNUInstallDirs)

set(ZINTREL_HOMEPAGE_URL "https://example.com/zintrel" CACHE STRING
    "The game's home page, named in its software-centre data")
set(ZINTREL_SCREENSHOT_URL "https://example.com/zintrel/mainmenu.png" CACHE STRING
    "Web address of the screenshot named in the software-centre data")

install(TARGETS zintrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zintrel_desktop LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zintrel)

foreach(file IN LISTS ZINTREL_RESOURCE_FILES)
  file(RELATIVE_PATH rel ${ZINTREL_RESOURCES_OUT} ${file})
  get_filename_component(dir ${rel} DIRECTORY)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/zintrel/${dir})
endforeach()
install(FILES ${ZINTREL_RESOURCES_OUT}/assets.list DESTINATION ${CMAKE_INSTALL_DATADIR}/zintrel)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.zintrel.Zintrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.zintrel.Zintrel.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/org.zintrel.Zintrel.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/org.zintrel.Zintrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZINTREL_ICONS_OUT}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What Debian expects of every package: the machine-readable copyright file
# and the changelog, compressed without a time stamp so that the bytes stay
# the same from build to build.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(ZINTREL_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ZINTREL_CHANGELOG_GZ}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${ZINTREL_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(zintrel_changelog ALL DEPENDS ${ZINTREL_CHANGELOG_GZ})
install(FILES ${ZINTREL_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The fonts' licences, as the generator copied them beside the fonts.
install(FILES ${ZINTREL_RESOURCES_OUT}/fonts/HoboBT-LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME display-font-LICENSE.txt)
install(FILES ${ZINTREL_RESOURCES_OUT}/fonts/bitmap-fonts-LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME bitmap-fonts-LICENSE.txt)

# cpack -G DEB: a package for /usr whose library dependencies come from
# dpkg-shlibdeps, with stripped binaries so that no build path is inside.
set(CPACK_PACKAGE_NAME zintrel)
set(CPACK_PACKAGE_VENDOR "The Zintrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-thumb reflex game")
set(CPACK_PACKAGE_DESCRIPTION
    "Two play columns side by side, one per thumb: tap the targets before they\n"
    "have faded in, slide the knobs before the sweep runs out. Plays with a touch\n"
    "screen, the keyboard or a game controller.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "The Zintrel developers <zintrel@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZINTREL_HOMEPAGE_URL})
set(CPACK_GENERATOR DEB)
# Only the game: the tests, benchmarks and tools are not installed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};zintrel;ALL;/")
include(CPack)
