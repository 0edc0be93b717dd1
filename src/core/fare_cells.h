// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board has sixty fare cells, Degit(1) to Degit(60), each with its ticket-number label; the
// operation core writes them, the settings file keeps their digit settings.
#pragma once

namespace tenlio {

constexpr int kFareCells = 60;

}  // namespace tenlio
