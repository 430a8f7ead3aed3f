# Installing Kirrik like a Linux game (cmake --install <build> --prefix P, or
# make install PREFIX=P):
#   P/bin/kirrik                      the program
#   P/share/kirrik/                   its read-only data, found from bin/ as
#                                     ../share/kirrik (platform/app_path.h)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/
#                                     the desktop entry, the AppStream
#                                     metainfo and the icon set (desktop/)
# The folders are fixed rather than taken from GNUInstallDirs, since the
# program finds its data by that one relative path.
set(KIRRIK_APP_ID org.kirrik.Kirrik)
set(KIRRIK_HOMEPAGE "https://kirrik.org" CACHE STRING "The project's web site, named in the metainfo")
set(KIRRIK_RELEASE_DATE 2026-12-13)  # of PROJECT_VERSION, for the metainfo's release

set(KIRRIK_DESKTOP_ENTRY ${CMAKE_SOURCE_DIR}/desktop/${KIRRIK_APP_ID}.desktop)
set(KIRRIK_METAINFO ${CMAKE_BINARY_DIR}/desktop/${KIRRIK_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/desktop/${KIRRIK_APP_ID}.metainfo.xml.in ${KIRRIK_METAINFO} @ONLY)

install(TARGETS kirrik RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/kirrik)
install(FILES ${KIRRIK_DESKTOP_ENTRY} DESTINATION share/applications)
install(FILES ${KIRRIK_METAINFO} DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/desktop/icons/ DESTINATION share/icons)
