# The folders an install makes, so that uninstalling takes away those it leaves empty and no
# other: before anything is installed, the folders of the install's destinations that are not
# there yet are noted; after, those of them that are there now go to install_folders.txt in
# the build directory, beside install_manifest.txt (cmake/uninstall.cmake reads both).
# Included by the top-level CMakeLists.txt before any folder's install rules, and once more
# (KESTRAVO_FOLDERS_STEP set to after) after all of them.

if(NOT KESTRAVO_FOLDERS_STEP STREQUAL "after")
  # Every destination of the install rules, and each folder above it.
  set(destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/kestravo ${CMAKE_INSTALL_DOCDIR}
                   ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/man6)
  set(kestravo_install_folders "")
  foreach(folder ${destinations})
    while(NOT folder STREQUAL "" AND NOT folder STREQUAL ".")
      list(APPEND kestravo_install_folders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES kestravo_install_folders)
  install(CODE "
    set(kestravo_folders_made \"\")
    foreach(folder ${kestravo_install_folders})
      if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
        list(APPEND kestravo_folders_made \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
      endif()
    endforeach()")
else()
  install(CODE "
    set(kestravo_folders_there \"\")
    foreach(folder IN LISTS kestravo_folders_made)
      if(IS_DIRECTORY \"\${folder}\")
        string(APPEND kestravo_folders_there \"\${folder}\\n\")
      endif()
    endforeach()
    file(WRITE \"${CMAKE_BINARY_DIR}/install_folders.txt\" \"\${kestravo_folders_there}\")")
endif()
