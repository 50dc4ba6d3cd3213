# SPDX-License-Identifier: GPL-3.0-or-later
# Install-time step: the installed program is stripped and its debug information kept beside it
# in the build-id layout that gdb and debuginfod look up:
#   <prefix>/lib/debug/.build-id/<first two hex digits>/<rest>.debug
# plus a .gnu_debuglink in the program naming that file.
# Expects NAVRELO_SPLIT_FILE (the installed program), NAVRELO_SPLIT_DEBUG_ROOT (<prefix>/lib/debug),
# NAVRELO_OBJCOPY, NAVRELO_STRIP and NAVRELO_READELF.
execute_process(COMMAND ${NAVRELO_READELF} -n "${NAVRELO_SPLIT_FILE}" OUTPUT_VARIABLE _notes RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${NAVRELO_SPLIT_FILE}")
endif()
if(NOT _notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${NAVRELO_SPLIT_FILE} has no build id: cannot place its debug information")
endif()
set(_dir "${NAVRELO_SPLIT_DEBUG_ROOT}/.build-id/${CMAKE_MATCH_1}")
set(_debug "${_dir}/${CMAKE_MATCH_2}.debug")
file(MAKE_DIRECTORY "${_dir}")
foreach(_step
    "${NAVRELO_OBJCOPY};--only-keep-debug;--compress-debug-sections;${NAVRELO_SPLIT_FILE};${_debug}"
    "${NAVRELO_STRIP};--strip-debug;--strip-unneeded;--remove-section=.comment;${NAVRELO_SPLIT_FILE}"
    "${NAVRELO_OBJCOPY};--add-gnu-debuglink=${_debug};${NAVRELO_SPLIT_FILE}")
  execute_process(COMMAND ${_step} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "splitting the debug information of ${NAVRELO_SPLIT_FILE} failed: ${_step}")
  endif()
endforeach()
file(CHMOD "${_debug}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
message(STATUS "Debug information: ${_debug}")
