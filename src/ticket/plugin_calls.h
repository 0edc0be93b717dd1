// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ticket plug-in calls of the support library: describe a plug-in, give its remarks and its
// companies to the options dialog and the control panel, and draw a ticket on the preview.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "ticket/plugin_info.h"
#include "ticket/ticket_fields.h"

class QComboBox;
class QWidget;

namespace tenlio {

// 0 when `path` is not a valid plug-in; otherwise nonzero, and `info` is filled.
int32_t Kest4_GetPlgInfo(const std::string& path, PluginInfo& info);
// The plug-in's remarks become the text of `textBox` (a QPlainTextEdit, QTextEdit or QLineEdit).
void Kest4_SetPlgComment(const std::string& path, QWidget* textBox);
// The plug-in's companies are added to `list`, and the first is chosen when nothing was.
void Kest4_SetCorpAddList(const std::string& path, QComboBox* list);
// Draws the ticket of these values at the picture's top-left corner, at the plug-in's size.
// An empty path or a file that is not a plug-in draws nothing.
void Kest4_DrawSeiriken(const std::string& path, QImage& picture, const std::string& stopName, const std::string& date,
                        const std::string& time, int32_t route, int16_t ticket, int16_t row, int32_t company);

// The calls may come from any thread: the plug-in read last is shared, and its pictures are drawn
// by one drawing at a time.

// Kest4_DrawSeiriken with the values together; it stops between items once `abandoned` says so
// and then returns false (the picture holds part of the ticket). With `onlyPrepared`, a plug-in
// that has not yet drawn a whole ticket (its pictures not yet decoded, its paper not yet drawn)
// draws nothing and gives false.
bool DrawSeiriken(const std::string& path, QImage& picture, const TicketValues& values,
                  const std::function<bool()>& abandoned = {}, bool onlyPrepared = false);

}  // namespace tenlio
