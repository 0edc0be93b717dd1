// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The support library's pickers: a colour with its custom colours, a file by filter and a
// folder, each a modal Qt dialog over its owner with Japanese captions; and opening a folder in
// the desktop's file manager.
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "support/custom_colours.h"

class QWidget;

namespace tenlio {

// Starts at `colour` (0x00BBGGRR) with the table's sixteen custom colours. Nonzero: a colour was
// chosen; it is in `colour` and the custom colours as the user left them are in `custom`. Zero
// (cancelled): both are unchanged.
int32_t Kest3ChooseColor(QWidget* hWnd, int32_t& colour, CustomColourTable& custom);

// `filter` is pairs of a description and a pattern, each ended by a NUL, with one more NUL at
// the end. The dialog starts at `text` (a file or folder; the current folder when empty); patterns
// match without regard to letter case. The chosen path, empty when cancelled.
std::string Kest3FileDlg(QWidget* hWnd, int32_t flags, const std::string& filter, const std::string& text,
                         const std::string& title);

// The chosen folder, empty when cancelled.
std::string Kest3FolderDlg(QWidget* hWnd, const std::string& prompt);

// Opens the folder in the desktop's file manager through its URL handler; never through a shell.
// Every failure, an empty or missing folder among them, is silent.
void OpenFolder(const std::string& folder);

// The filter pairs as Qt name filters: "description (pattern)", or the description alone when it
// already ends with the pattern in brackets. A missing final NUL ends the list all the same.
QStringList QtNameFilters(const std::string& filter);

}  // namespace tenlio
