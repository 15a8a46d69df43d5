# Finds FLTK 1.3 by its headers and libraries and defines the imported target
# FLTK::FLTK: the toolkit, its image readers and the X11 library that its
# headers expose (FL/x.H).
#
# Why not CMake's own FindFLTK: when it finds the CMake configuration that
# Debian's libfltk1.3-dev installs, it loads that instead, and that
# configuration refuses to load unless the user-interface designer "fluid"
# is installed ("The imported target "fluid" references the file
# "/usr/bin/fluid" but this file does not exist"). Its escape hatch,
# FLTK_SKIP_FLUID, no longer reaches the check since CMake renamed the list
# it edits. Pellora uses neither fluid nor that configuration.
#
# Sets FLTK_FOUND, FLTK_VERSION, FLTK_INCLUDE_DIR and, for older listfiles,
# FLTK_LIBRARIES (the imported target).

find_path(FLTK_INCLUDE_DIR FL/Fl.H)
find_library(FLTK_BASE_LIBRARY NAMES fltk)
find_library(FLTK_IMAGES_LIBRARY NAMES fltk_images)
find_package(X11 QUIET)

unset(FLTK_VERSION)
if(FLTK_INCLUDE_DIR AND EXISTS "${FLTK_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${FLTK_INCLUDE_DIR}/FL/Enumerations.H" _fltk_version_lines
       REGEX "^#define[ \t]+FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define[ \t]+FL_${_part}_VERSION[ \t]+([0-9]+).*" "\\1"
           _fltk_${_part} "${_fltk_version_lines}")
  endforeach()
  set(FLTK_VERSION "${_fltk_MAJOR}.${_fltk_MINOR}.${_fltk_PATCH}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FLTK
  REQUIRED_VARS FLTK_BASE_LIBRARY FLTK_IMAGES_LIBRARY FLTK_INCLUDE_DIR X11_X11_LIB
  VERSION_VAR FLTK_VERSION)
mark_as_advanced(FLTK_INCLUDE_DIR FLTK_BASE_LIBRARY FLTK_IMAGES_LIBRARY)

if(FLTK_FOUND AND NOT TARGET FLTK::FLTK)
  add_library(FLTK::FLTK INTERFACE IMPORTED)
  set_target_properties(FLTK::FLTK PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${FLTK_IMAGES_LIBRARY};${FLTK_BASE_LIBRARY};X11::X11")
endif()
if(FLTK_FOUND)
  set(FLTK_LIBRARIES FLTK::FLTK)
endif()
