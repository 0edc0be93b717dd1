// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows restored where nobody can reach them are brought back onto a screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tenlio {

// How much of a window's top band must lie on a screen for the mouse to grab it: this many
// pixels across and down.
constexpr int kGrabBand = 40;

// Where a window with the outer rectangle `frame` goes so that it can be grabbed: where it is
// when some screen of `screens` (their available areas) shows kGrabBand x kGrabBand pixels of
// its top band; otherwise inside the nearest screen, as far as it fits.
QPoint ReachablePlace(const QRect& frame, const QList<QRect>& screens);

// Moves `window` to its reachable place among the screens there are.
void KeepReachable(QWidget& window);

}  // namespace tenlio
