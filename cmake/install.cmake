# What is installed besides the programs (bin/) and the data (share/kestravo/), which their own
# folders install: the manual pages and the documents, in the GNU layout.

# The date of this release: that of the first entry of packaging/changelog, as the manual
# pages write a date ("December 24, 2026").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog release_line REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_line MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: its first entry has no date")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
set(months Jan January Feb February Mar March Apr April May May Jun June Jul July Aug August Sep September Oct October
           Nov November Dec December)
list(FIND months ${CMAKE_MATCH_2} month_at)
math(EXPR month_at "${month_at} + 1")
list(GET months ${month_at} release_month)
set(KESTRAVO_RELEASE_DATE "${release_month} ${release_day}, ${release_year}")

# Every manual page in man/, by the section its name ends in (kestravo.6, kestravo-pack.1), as
# installed: its footer names KESTRAVO and its version (.Os) and the date of this release (.Dd).
# The list is read when configuring; CONFIGURE_DEPENDS notices a page added later.
file(GLOB kestravo_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.[16])
foreach(page ${kestravo_man_pages})
  get_filename_component(name ${page} NAME)
  get_filename_component(suffix ${page} LAST_EXT)
  string(SUBSTRING ${suffix} 1 -1 section)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} text)
  string(REGEX REPLACE "^\\.Dd [^\n]*" ".Dd ${KESTRAVO_RELEASE_DATE}" text "${text}")
  string(REGEX REPLACE "\n\\.Os[^\n]*" "\n.Os KESTRAVO ${PROJECT_VERSION}" text "${text}")
  set(was "")
  if(EXISTS ${PROJECT_BINARY_DIR}/man/${name})
    file(READ ${PROJECT_BINARY_DIR}/man/${name} was)
  endif()
  if(NOT was STREQUAL text)  # written only when it changes, so installing again copies nothing
    file(WRITE ${PROJECT_BINARY_DIR}/man/${name} "${text}")
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/man/${name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# share/doc/kestravo/: CMAKE_INSTALL_DOCDIR is named after the project.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cmake --build BUILD --target uninstall: the last install taken away again, with the folders
# it made and left empty (cmake/install_folders.cmake).
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  VERBATIM)
