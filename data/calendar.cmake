# SPDX-License-Identifier: GPL-3.0-or-later
# Chinese calendar tables (solar terms 1880–2079, lunar years 1901–2049), computed at build time
# with ERFA by a small host tool.
add_executable(navrelo_calendar_gen ${CMAKE_SOURCE_DIR}/data/calendar/calendar_gen.cpp)
target_link_libraries(navrelo_calendar_gen PRIVATE PkgConfig::ERFA)
add_custom_command(
  OUTPUT ${NAVRELO_GEN_DIR}/calendar_tables.cpp
  COMMAND navrelo_calendar_gen ${NAVRELO_GEN_DIR}/calendar_tables.cpp
  DEPENDS navrelo_calendar_gen
  COMMENT "Computing the Chinese calendar tables"
  VERBATIM)
target_sources(navrelo_core PRIVATE ${NAVRELO_GEN_DIR}/calendar_tables.cpp)
