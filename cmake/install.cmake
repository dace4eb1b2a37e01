# What is installed besides the programs (bin/) and the data (share/kestravo/), which their own
# folders install: the manual pages and the documents, in the GNU layout.

# Every manual page in man/, by the section its name ends in (kestravo.6, kestravo-pack.1).
# The list is read when configuring; CONFIGURE_DEPENDS notices a page added later.
file(GLOB kestravo_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.[16])
foreach(page ${kestravo_man_pages})
  get_filename_component(suffix ${page} LAST_EXT)
  string(SUBSTRING ${suffix} 1 -1 section)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# share/doc/kestravo/: CMAKE_INSTALL_DOCDIR is named after the project.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
