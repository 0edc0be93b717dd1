# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cmake --install after the variables of packaging/CMakeLists.txt are set: fills in the
# installed places and installs the first-run settings and the menu entry.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(data "${prefix}/${TENLIO_INSTALL_DATA}")

# The settings text form escapes " and \ in its texts.
string(REPLACE "\\" "\\\\" TENLIO_DATA "${data}")
string(REPLACE "\"" "\\\"" TENLIO_DATA "${TENLIO_DATA}")
configure_file("${TENLIO_TEMPLATES}/first-run.txt.in" "${TENLIO_TEMPLATES}/first-run.txt" @ONLY)
# Built as a settings file too: an installed Q58 without settings of its own starts from it.
execute_process(COMMAND "${TENLIO_SETTINGS_TOOL}" build "${TENLIO_TEMPLATES}/first-run.txt"
                        -o "${TENLIO_TEMPLATES}/first-run.in4" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the first-run settings do not build")
endif()
file(INSTALL "${TENLIO_TEMPLATES}/first-run.txt" "${TENLIO_TEMPLATES}/first-run.in4" DESTINATION "${data}")

# A desktop entry's values escape \ as \\.
string(REPLACE "\\" "\\\\" TENLIO_DATA "${data}")
string(REPLACE "\\" "\\\\" TENLIO_BIN "${prefix}/${TENLIO_INSTALL_BIN}")
configure_file("${TENLIO_DESKTOP_TEMPLATE}" "${TENLIO_TEMPLATES}/${TENLIO_APP_ID}.desktop" @ONLY)
file(INSTALL "${TENLIO_TEMPLATES}/${TENLIO_APP_ID}.desktop" DESTINATION "${prefix}/${TENLIO_INSTALL_APPLICATIONS}")

# The route editor's menu entry, beside the simulator's.
configure_file("${TENLIO_EDITOR_DESKTOP_TEMPLATE}" "${TENLIO_TEMPLATES}/${TENLIO_APP_ID}.Editor.desktop" @ONLY)
file(INSTALL "${TENLIO_TEMPLATES}/${TENLIO_APP_ID}.Editor.desktop" DESTINATION "${prefix}/${TENLIO_INSTALL_APPLICATIONS}")
