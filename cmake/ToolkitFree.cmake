# pellora_toolkit_free(TARGET...): these targets build without the toolkit.
# An FLTK header reached from any of their sources, directly or through
# another header, stops the build with an error that names it, even on a
# machine where FLTK sits in the compiler's default include folder and would
# otherwise be found silently.
#
# How: a folder of stand-ins, one for each header in the toolkit's FL/
# folder, each holding nothing but an #error, comes first on these targets'
# include path. Where no toolkit is installed there is nothing to stand in
# for: an FL header is then simply not found, which fails as loudly.

if(NOT FLTK_INCLUDE_DIR)
  # Only to learn the headers' names; the toolkit is not used.
  find_path(PELLORA_TOOLKIT_HEADERS FL/Fl.H)
  mark_as_advanced(PELLORA_TOOLKIT_HEADERS)
  set(_toolkit_headers_dir "${PELLORA_TOOLKIT_HEADERS}")
else()
  set(_toolkit_headers_dir "${FLTK_INCLUDE_DIR}")
endif()

set(PELLORA_TOOLKIT_GUARD_DIR ${PROJECT_BINARY_DIR}/toolkit-guard)
if(_toolkit_headers_dir)
  file(GLOB _toolkit_headers RELATIVE "${_toolkit_headers_dir}/FL" "${_toolkit_headers_dir}/FL/*")
  foreach(header IN LISTS _toolkit_headers)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/ToolkitGuardHeader.h.in
                   ${PELLORA_TOOLKIT_GUARD_DIR}/FL/${header} @ONLY)
  endforeach()
endif()

function(pellora_toolkit_free)
  foreach(target IN LISTS ARGN)
    target_include_directories(${target} BEFORE PRIVATE ${PELLORA_TOOLKIT_GUARD_DIR})
  endforeach()
endfunction()
