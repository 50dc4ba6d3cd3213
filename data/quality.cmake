# SPDX-License-Identifier: GPL-3.0-or-later
# Name-quality tables (homophone lexicon, our unfortunate words, character meanings, the reviewed
# given names), generated
# by gen_quality.py after the character tables and the carried database (it reads both).
option(NAVRELO_STRICT_MEANINGS "Fail the build when a required character has no meaning row" ON)
set(NAVRELO_LEXICON_JSON ${CMAKE_SOURCE_DIR}/data/node_modules/@pinyin-pro/data/json/modern.json
    CACHE FILEPATH "Phrase lexicon with readings (npm @pinyin-pro/data)")
if(NOT EXISTS ${NAVRELO_LEXICON_JSON})
  message(FATAL_ERROR "@pinyin-pro/data is missing: run scripts/deps.sh (npm install in data/)")
endif()
file(GLOB _pool_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/pools/*.txt)
set(_quality_out ${NAVRELO_GEN_DIR}/quality_tables.h ${NAVRELO_GEN_DIR}/quality_tables.cpp)
set(_relaxed "")
if(NOT NAVRELO_STRICT_MEANINGS)
  set(_relaxed --relaxed-coverage)
endif()
add_custom_command(
  OUTPUT ${_quality_out}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_quality.py
          --syllables ${NAVRELO_GEN_DIR}/syllables.tsv --chars ${NAVRELO_GEN_DIR}/chars.tsv
          --lexicon ${NAVRELO_LEXICON_JSON} --unfortunate ${CMAKE_SOURCE_DIR}/data/unwanted_words.tsv
          --meanings ${CMAKE_SOURCE_DIR}/data/character_meanings.tsv --facts ${CMAKE_SOURCE_DIR}/data/character_facts.tsv --pools ${CMAKE_SOURCE_DIR}/data/pools
          --surnames ${CMAKE_SOURCE_DIR}/data/surname_readings.tsv
          --given ${CMAKE_SOURCE_DIR}/data/given_names.tsv
          --database ${NAVRELO_GEN_DIR}/newdata.dll ${_relaxed} --out ${NAVRELO_GEN_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/gen_quality.py ${CMAKE_SOURCE_DIR}/data/gen_chartables.py
          ${CMAKE_SOURCE_DIR}/data/unwanted_words.tsv ${CMAKE_SOURCE_DIR}/data/character_facts.tsv
          ${NAVRELO_GEN_DIR}/syllables.tsv ${NAVRELO_GEN_DIR}/chars.tsv ${NAVRELO_GEN_DIR}/newdata.dll
          ${NAVRELO_LEXICON_JSON} ${CMAKE_SOURCE_DIR}/data/character_meanings.tsv ${_pool_files} ${CMAKE_SOURCE_DIR}/data/surname_readings.tsv
          ${CMAKE_SOURCE_DIR}/data/given_names.tsv
  COMMENT "Generating name-quality tables (lexicon, unfortunate words, meanings)"
  VERBATIM)
add_custom_target(navrelo_quality_tables DEPENDS ${_quality_out})
target_sources(navrelo_core PRIVATE ${NAVRELO_GEN_DIR}/quality_tables.cpp)
add_dependencies(navrelo_core navrelo_quality_tables)
