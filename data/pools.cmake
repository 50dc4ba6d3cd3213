# SPDX-License-Identifier: GPL-3.0-or-later
# Character pools and mode lines of the random generation modes -> generated/generation_pools.inc
set(_pool_inputs
  ${CMAKE_SOURCE_DIR}/data/pools/boy.txt ${CMAKE_SOURCE_DIR}/data/pools/girl.txt
  ${CMAKE_SOURCE_DIR}/data/pools/celebrity_boy.txt ${CMAKE_SOURCE_DIR}/data/pools/celebrity_girl.txt
  ${CMAKE_SOURCE_DIR}/data/pools/modes.tsv)
add_custom_command(
  OUTPUT ${NAVRELO_GEN_DIR}/generation_pools.inc
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/data/gen_pools.py ${CMAKE_SOURCE_DIR}/data/pools ${NAVRELO_GEN_DIR}/generation_pools.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/data/gen_pools.py ${_pool_inputs}
  COMMENT "Generating character pools"
  VERBATIM)
add_custom_target(navrelo_generation_pools DEPENDS ${NAVRELO_GEN_DIR}/generation_pools.inc)
add_dependencies(navrelo_core navrelo_generation_pools)
