# SPDX-License-Identifier: GPL-3.0-or-later
# The yearly animal texts, compiled into the core from data/texts/animal_years_2016.txt.
set(_animal_src ${CMAKE_SOURCE_DIR}/data/texts/animal_years_2016.txt)
set(_animal_out ${NAVRELO_GEN_DIR}/animal_year_texts.inc)
add_custom_command(
  OUTPUT ${_animal_out}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_texts.py --source ${_animal_src} --out ${_animal_out}
  DEPENDS ${_animal_src} ${CMAKE_SOURCE_DIR}/data/gen_texts.py
  COMMENT "Generating the yearly animal texts"
  VERBATIM)
target_sources(navrelo_core PRIVATE ${_animal_out})
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/divination/zodiac.cpp PROPERTIES OBJECT_DEPENDS ${_animal_out})
