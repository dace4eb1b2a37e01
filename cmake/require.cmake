# Every dependency is a Debian package. A missing one stops the configure step with the name
# of the package to install: a build that quietly left a folder out would pass its tests
# while missing a front end, a tool or a whole test program.

# kestravo_require_package(NAME DEBIAN_PACKAGE [find_package arguments...]). A macro: the
# variables a package's finder sets (PkgConfig's among them) stay in the caller's scope.
macro(kestravo_require_package name debian_package)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} not found: install the Debian package ${debian_package}")
  endif()
endmacro()

# kestravo_require_module(MODULE DEBIAN_PACKAGE): the pkg-config module as the imported target
# PkgConfig::<MODULE>, seen by the whole tree.
function(kestravo_require_module module debian_package)
  kestravo_require_package(PkgConfig pkg-config)  # within this function: pkg_check_modules needs it
  pkg_check_modules(${module} QUIET IMPORTED_TARGET GLOBAL ${module})
  if(NOT ${module}_FOUND)
    message(FATAL_ERROR "${module} not found: install the Debian package ${debian_package}")
  endif()
endfunction()

# kestravo_require_program(VARIABLE PROGRAM DEBIAN_PACKAGE): the program's path in VARIABLE.
function(kestravo_require_program variable program debian_package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} not found: install the Debian package ${debian_package}")
  endif()
endfunction()

# kestravo_require_file(VARIABLE PATH DEBIAN_PACKAGE): a data file another package installs
# (a font), its path in VARIABLE for the whole tree.
function(kestravo_require_file variable path debian_package)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} not found: install the Debian package ${debian_package}")
  endif()
  set(${variable} "${path}" CACHE FILEPATH "${path}, from ${debian_package}")
endfunction()
