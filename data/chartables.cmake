# SPDX-License-Identifier: GPL-3.0-or-later
# Character tables: generated at build time from Unihan and OpenCC by gen_chartables.py.
find_program(NAVRELO_OPENCC_DICT opencc_dict REQUIRED)
set(NAVRELO_UNIHAN_DIR /usr/share/unicode CACHE PATH "Folder with Unihan_*.txt(.bz2) and CJKRadicals.txt")
set(NAVRELO_OPENCC_DIR /usr/share/opencc CACHE PATH "Folder with OpenCC's STCharacters/TSCharacters")

set(_chartables_out
  ${NAVRELO_GEN_DIR}/chartables.h
  ${NAVRELO_GEN_DIR}/chartables.cpp
  ${NAVRELO_GEN_DIR}/chars.tsv
  ${NAVRELO_GEN_DIR}/syllables.tsv)
set(_chartables_in
  ${CMAKE_SOURCE_DIR}/data/gen_chartables.py
  ${CMAKE_SOURCE_DIR}/data/kangxi_exceptions.tsv
  ${CMAKE_SOURCE_DIR}/data/element_exceptions.tsv
  ${CMAKE_SOURCE_DIR}/data/reading_exceptions.tsv
  ${CMAKE_SOURCE_DIR}/data/surname_readings.tsv
  ${CMAKE_SOURCE_DIR}/data/sancai.tsv)
add_custom_command(
  OUTPUT ${_chartables_out}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_chartables.py
          --unihan ${NAVRELO_UNIHAN_DIR} --opencc-dir ${NAVRELO_OPENCC_DIR}
          --opencc-dict ${NAVRELO_OPENCC_DICT}
          --data ${CMAKE_SOURCE_DIR}/data --out ${NAVRELO_GEN_DIR}
  DEPENDS ${_chartables_in}
  COMMENT "Generating character tables from Unihan and OpenCC"
  VERBATIM)
add_custom_target(navrelo_chartables DEPENDS ${_chartables_out})
target_sources(navrelo_core PRIVATE ${NAVRELO_GEN_DIR}/chartables.cpp)
add_dependencies(navrelo_core navrelo_chartables)

# One row per character (UTF-8, header line; the row order is the id order of table 字典).
# Rules that read it depend on the target navrelo_chartables.
set(NAVRELO_CHARS_TSV ${NAVRELO_GEN_DIR}/chars.tsv CACHE INTERNAL "Generated character rows")
set(NAVRELO_SANCAI_TSV ${CMAKE_SOURCE_DIR}/data/sancai.tsv CACHE INTERNAL "Three-talent verdicts")
set(NAVRELO_SYLLABLES_TSV ${NAVRELO_GEN_DIR}/syllables.tsv CACHE INTERNAL "Generated toneless syllables")
