# make package: the Debian binary package, made by CPack's DEB generator from
# the install rules (a build configured with KIRRIK_DEBIAN=ON and the prefix
# /usr). CPack rather than a debian/ folder: the version, the file list and
# the metadata stay in this one build, with no second description of the
# build for debhelper to keep in step; the library dependencies are still
# Debian's own, computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${KIRRIK_NEWS_SIGNATURE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIRRIK_NEWS_SIGNATURE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KIRRIK_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of bubbles and bombs")
# CPack puts the summary on the first line of the description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kirrik deals a board of 16 by 16 bubbles in four colours, with bombs
among them. A click pops a group of touching bubbles of one colour or sets
off a bomb and its chain; bubbles fall, empty columns close up to the
left, a cleared board earns a bonus and the next one, and bubbles left at
the end cost points.
.
One move can be taken back, the game can be played from the mouse or the
keyboard, and the eight best results of the ranked mode are kept with the
players' names. An animated title screen and music open it all.")
# The libraries by dpkg-shlibdeps; by hand, the faces fontconfig gives for
# the window's fonts (DejaVu for its plain labels, Quicksand for the board's
# account on the cover) and xdg-open for the help page.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-quicksand")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
