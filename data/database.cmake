# SPDX-License-Identifier: GPL-3.0-or-later
# The carried database newdata.dll: built at build time by gen_database.py and carried beside
# the program as a CompressedBlock in <build>/navrelo-data/ (found from the program's own path).
find_program(NAVRELO_OPENCC opencc REQUIRED)
# The installed table, else the copy scripts/deps.sh unpacks from the package file into <build>/deps.
set(_wubi /usr/share/ibus-table/tables/wubi-jidian86.db)
if(NOT EXISTS ${_wubi})
  set(_wubi ${CMAKE_BINARY_DIR}/deps/ibus-table-wubi/usr/share/ibus-table/tables/wubi-jidian86.db)
endif()
set(NAVRELO_WUBI_DB ${_wubi} CACHE FILEPATH "Wubi 86 table of ibus-table-wubi")
if(NOT EXISTS ${NAVRELO_WUBI_DB})
  message(FATAL_ERROR "The Wubi table ${NAVRELO_WUBI_DB} is missing: run scripts/deps.sh")
endif()
set(NAVRELO_POETRY_DIR ${CMAKE_SOURCE_DIR}/data/node_modules/chinese-poetry/dist CACHE PATH "chinese-poetry's dist folder")
if(NOT EXISTS ${NAVRELO_POETRY_DIR})
  message(FATAL_ERROR "chinese-poetry is missing: run scripts/deps.sh (npm install in data/)")
endif()

set(NAVRELO_CARRIED_DIR ${CMAKE_BINARY_DIR}/navrelo-data)
file(MAKE_DIRECTORY ${NAVRELO_CARRIED_DIR})
set(_db_out
  ${NAVRELO_GEN_DIR}/newdata.dll
  ${NAVRELO_CARRIED_DIR}/newdata.dll.block
  ${NAVRELO_CARRIED_DIR}/姓氏起源.htm)

if(DEFINED NAVRELO_SANCAI_TSV)
  set(_sancai ${NAVRELO_SANCAI_TSV})
else()
  set(_sancai ${CMAKE_SOURCE_DIR}/data/sancai.tsv)
endif()
set(_db_in
  ${CMAKE_SOURCE_DIR}/data/gen_database.py
  ${CMAKE_SOURCE_DIR}/src/db/schema.cpp
  ${CMAKE_SOURCE_DIR}/data/texts/n81.tsv
  ${CMAKE_SOURCE_DIR}/data/package.json
  ${CMAKE_SOURCE_DIR}/data/surname_readings.tsv
  ${_sancai})
set(_chars_arg "")
if(DEFINED NAVRELO_CHARS_TSV)
  list(APPEND _db_in ${NAVRELO_CHARS_TSV})
  set(_chars_arg --chars ${NAVRELO_CHARS_TSV})
endif()

add_custom_command(
  OUTPUT ${_db_out}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_database.py
          --schema ${CMAKE_SOURCE_DIR}/src/db/schema.cpp ${_chars_arg}
          --wubi ${NAVRELO_WUBI_DB} --poetry ${NAVRELO_POETRY_DIR} --sancai ${_sancai}
          --texts ${CMAKE_SOURCE_DIR}/data/texts --opencc ${NAVRELO_OPENCC}
          --surname-readings ${CMAKE_SOURCE_DIR}/data/surname_readings.tsv
          --db ${NAVRELO_GEN_DIR}/newdata.dll
          --block ${NAVRELO_CARRIED_DIR}/newdata.dll.block
          --page ${NAVRELO_CARRIED_DIR}/姓氏起源.htm
  DEPENDS ${_db_in}
  COMMENT "Generating the carried database newdata.dll"
  VERBATIM)
add_custom_target(navrelo_database ALL DEPENDS ${_db_out})
if(TARGET navrelo_chartables)
  add_dependencies(navrelo_database navrelo_chartables)
endif()
# The program and its tests need the carried copy; navrelo is defined after the data rules.
cmake_language(DEFER CALL add_dependencies navrelo navrelo_database)
