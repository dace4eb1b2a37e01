# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the files staged for the Debian package, before it
# is packed: what Debian policy wants beyond the install rules.
#  - the game in usr/games (policy 11.11; section games), the tools staying in usr/bin;
#  - usr/share/doc/kestravo/copyright, the machine-readable copyright file, which carries the
#    licence (so LICENSE, installed for other prefixes, is left out of the package);
#  - usr/share/doc/kestravo/changelog.gz, the Debian changelog;
#  - the manual pages compressed;
#  - every folder 0755, whatever the packager's umask took away when it was made.
# gzip -9n: the best compression, and no name or time stamp in the file, so that two builds of
# the same sources give the same bytes.

if(NOT CPACK_KESTRAVO_CONFIGURED_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(WARNING "deb_staging: this build was configured for ${CPACK_KESTRAVO_CONFIGURED_PREFIX}, so the packaged "
                  "program knows ${CPACK_KESTRAVO_CONFIGURED_PREFIX}/share/kestravo as its data folder, not the "
                  "package's ${CPACK_PACKAGING_INSTALL_PREFIX}/share/kestravo (found anyway through the default "
                  "XDG_DATA_DIRS); configure with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} for a package.")
endif()

set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_KESTRAVO_DOCDIR})
if(NOT IS_DIRECTORY ${doc})
  message(FATAL_ERROR "deb_staging: no staged documents in ${doc}")
endif()

function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "deb_staging: gzip -9n ${file} failed")
  endif()
endfunction()

file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/kestravo ${usr}/games/kestravo)

file(COPY ${CPACK_KESTRAVO_PACKAGING_DIR}/copyright ${CPACK_KESTRAVO_PACKAGING_DIR}/changelog DESTINATION ${doc}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
gzip_in_place(${doc}/changelog)
file(REMOVE ${doc}/LICENSE)

file(GLOB pages ${usr}/${CPACK_KESTRAVO_MANDIR}/man*/*)
foreach(page ${pages})
  gzip_in_place(${page})
endforeach()

file(GLOB_RECURSE entries LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${entry})
    file(CHMOD ${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
  endif()
endforeach()
