# Takes an install away again: every file of install_manifest.txt, then the folders that the
# install made (install_folders.txt, cmake/install_folders.cmake) where they are empty now,
# the deepest first. A folder that was there before, or that holds anything else, stays.
# Usage: cmake -DBUILD=BUILD_DIR -P cmake/uninstall.cmake (the uninstall target runs it).

if(NOT EXISTS "${BUILD}/install_manifest.txt")
  message(FATAL_ERROR "${BUILD}/install_manifest.txt: no install to take away")
endif()
file(STRINGS "${BUILD}/install_manifest.txt" files)
foreach(installed IN LISTS files)
  if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
    file(REMOVE "${installed}")
    if(EXISTS "${installed}")
      message(FATAL_ERROR "${installed}: cannot remove it")
    endif()
  endif()
endforeach()

set(folders "")
if(EXISTS "${BUILD}/install_folders.txt")
  file(STRINGS "${BUILD}/install_folders.txt" folders)
endif()
# Deepest first: a longer path cannot hold a shorter one.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND left STREQUAL "")
    file(REMOVE_RECURSE "${folder}")  # (empty, as just seen)
  endif()
endforeach()
