# The Debian package: `cpack -G DEB` in the build directory makes kestravo_VERSION_ARCH.deb
# from the install rules, under /usr. What Debian policy wants beyond them (the game in
# /usr/games, the copyright file, the Debian changelog, compressed manual pages) is done by
# cmake/deb_staging.cmake.
#
# The programs look for their installed data in the data folder of the prefix they were
# configured with, so a package is built from a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (with any other prefix the data is still found through the
# default XDG_DATA_DIRS, which holds /usr/share).

set(KESTRAVO_DEB_MAINTAINER "KESTRAVO team <team@kestravo.example>"
    CACHE STRING "The Maintainer field of the Debian package")

# Sound: kestravo loads SDL2 at run time (frontend/audio/sdl_library.cpp), so dpkg-shlibdeps
# does not see it; the package recommends it, and without it the program runs silently.
set(kestravo_deb_sdl2_at_run_time ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestravo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one new word a day in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "KESTRAVO shows one new word and its explanation each day, drawn from
an enciphered data file as a small screen script of windows, colours, a
marquee, slow typing and beeps on an emulated 80x25 PC text screen. Run
from a login script, it shows nothing on a day that already had a run.
.
kestravo-pack makes data files from plain text; kestravo-sim runs the
program headless and prints its screens.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kestravo_1.1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRAVO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # libc, libstdc++, libtinfo (and SDL2 while linked)
if(kestravo_deb_sdl2_at_run_time)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Read by cmake/deb_staging.cmake, which runs inside cpack.
set(CPACK_KESTRAVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_KESTRAVO_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_KESTRAVO_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_KESTRAVO_CONFIGURED_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_staging.cmake)

include(CPack)
