# Installing Kirrik like a Linux game (cmake --install <build> --prefix P, or
# make install PREFIX=P):
#   P/bin/kirrik                      the program (P/games/kirrik in the
#                                     Debian package, KIRRIK_DEBIAN)
#   P/share/kirrik/                   its read-only data, found from the
#                                     program's folder as ../share/kirrik
#                                     (platform/app_path.h)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/
#                                     the desktop entry, the AppStream
#                                     metainfo and the icon set (desktop/)
#   P/share/man/man6/kirrik.6.gz      the manual page (docs/kirrik.6)
#   P/share/doc/kirrik/               the copyright file, and in the package
#                                     the changelog made from NEWS
# The folders are fixed rather than taken from GNUInstallDirs, since the
# program finds its data by that one relative path.
option(KIRRIK_DEBIAN "Install as the Debian package does: the program in games/, a changelog" OFF)
set(KIRRIK_APP_ID org.kirrik.Kirrik)
set(KIRRIK_HOMEPAGE "https://kirrik.org" CACHE STRING "The project's web site, named in the metainfo")
set(KIRRIK_PROGRAM_DIR bin)
if(KIRRIK_DEBIAN)
  # The Debian policy's folder for games; ../share/kirrik is the same folder.
  set(KIRRIK_PROGRAM_DIR games)
endif()

# The metainfo's screenshot is desktop/screenshots/game.png, taken by the
# end-to-end game test (make screenshot) and published by the web site as
# screenshots/game.png; its size comes from the PNG's header.
set(KIRRIK_SCREENSHOT ${CMAKE_SOURCE_DIR}/desktop/screenshots/game.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIRRIK_SCREENSHOT})
file(READ ${KIRRIK_SCREENSHOT} size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${size} 0 8 width)
string(SUBSTRING ${size} 8 8 height)
math(EXPR KIRRIK_SCREENSHOT_WIDTH "0x${width}")
math(EXPR KIRRIK_SCREENSHOT_HEIGHT "0x${height}")

set(KIRRIK_DESKTOP_ENTRY ${CMAKE_SOURCE_DIR}/desktop/${KIRRIK_APP_ID}.desktop)
set(KIRRIK_METAINFO ${CMAKE_BINARY_DIR}/desktop/${KIRRIK_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/desktop/${KIRRIK_APP_ID}.metainfo.xml.in ${KIRRIK_METAINFO} @ONLY)

# The manual page carries the version and date of the release, and is
# installed compressed, as man expects and Debian requires (-n leaves out the
# time, so that the same page gives the same bytes).
set(KIRRIK_MANUAL_PAGE ${CMAKE_BINARY_DIR}/docs/kirrik.6)
set(VERSION ${PROJECT_VERSION})
set(DATE ${KIRRIK_NEWS_DATE})
configure_file(${CMAKE_SOURCE_DIR}/docs/kirrik.6 ${KIRRIK_MANUAL_PAGE} @ONLY)
# The changelog of a Debian package of its own making ("native").
file(WRITE ${CMAKE_BINARY_DIR}/docs/changelog "${KIRRIK_NEWS_DEBIAN_CHANGELOG}")
foreach(page kirrik.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/docs/${page}.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/docs/${page} > ${CMAKE_BINARY_DIR}/docs/${page}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/docs/${page})
endforeach()
add_custom_target(kirrik_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/docs/kirrik.6.gz
                                          ${CMAKE_BINARY_DIR}/docs/changelog.gz)

install(TARGETS kirrik RUNTIME DESTINATION ${KIRRIK_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/kirrik)
install(FILES ${KIRRIK_DESKTOP_ENTRY} DESTINATION share/applications)
install(FILES ${KIRRIK_METAINFO} DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/desktop/icons/ DESTINATION share/icons)
install(FILES ${CMAKE_BINARY_DIR}/docs/kirrik.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright DESTINATION share/doc/kirrik)
if(KIRRIK_DEBIAN)
  install(FILES ${CMAKE_BINARY_DIR}/docs/changelog.gz DESTINATION share/doc/kirrik)
endif()
