// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board state as the bus carries it: a dictionary of the JSON keys (a{sv}).
#pragma once

#include <QVariantMap>

#include "remote/board_state.h"

namespace tenlio {

QVariantMap ToVariantMap(const BoardState& state);
// Missing or mistyped entries keep BoardState's defaults.
BoardState FromVariantMap(const QVariantMap& map);

}  // namespace tenlio
