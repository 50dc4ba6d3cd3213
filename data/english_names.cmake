# SPDX-License-Identifier: GPL-3.0-or-later
# English given names with their Chinese rendering, origin and meaning -> generated/english_names.inc
# (the generator refuses lists with wrong counts, broken letter groups, empty or non-GBK fields).
add_custom_command(
  OUTPUT ${NAVRELO_GEN_DIR}/english_names.inc
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_english_names.py
          ${CMAKE_SOURCE_DIR}/data/texts/english_names.tsv ${NAVRELO_GEN_DIR}/english_names.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/data/gen_english_names.py ${CMAKE_SOURCE_DIR}/data/texts/english_names.tsv
  COMMENT "Checking and generating the English name lists"
  VERBATIM)
add_custom_target(navrelo_english_names DEPENDS ${NAVRELO_GEN_DIR}/english_names.inc)
add_dependencies(navrelo_core navrelo_english_names)
