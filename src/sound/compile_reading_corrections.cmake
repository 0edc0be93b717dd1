# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles the reading corrections (a CSV in the IPA dictionary's columns, with comments) into a
# MeCab user dictionary. The IPA dictionary's definition files, which give the context ids of each
# part of speech, come in EUC-JP and are turned into UTF-8 first.
# Run with -DINDEXER= -DICONV= -DIPADIC= -DSOURCE= -DOUTPUT= -DWORK=
file(MAKE_DIRECTORY ${WORK})
# Not every generator makes the output's folder before the command runs.
get_filename_component(output_folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_folder})
foreach(definition dicrc left-id.def right-id.def rewrite.def pos-id.def char.def unk.def matrix.def)
  execute_process(
    COMMAND ${ICONV} -f EUC-JP -t UTF-8 ${IPADIC}/${definition}
    OUTPUT_FILE ${WORK}/${definition}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot convert ${IPADIC}/${definition}")
  endif()
endforeach()

file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(words "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
    string(APPEND words "${line}\n")
  endif()
endforeach()
file(WRITE ${WORK}/corrections.csv "${words}")

execute_process(
  COMMAND ${INDEXER} -d ${WORK} -u ${OUTPUT} -f utf-8 -t utf-8 ${WORK}/corrections.csv
  OUTPUT_QUIET
  RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "mecab-dict-index could not compile ${SOURCE}")
endif()
