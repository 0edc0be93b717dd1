// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board at one stop of the route, drawn with the board's own components where the board
// places them: the sixty fare cells with their ticket-number labels and the stop-name line with
// its 「次は」 prefix, scrolling a long name.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "components/chimei_ctl.h"
#include "components/vk_degit.h"
#include "core/fare_cells.h"
#include "editor/route_model.h"

namespace tenlio {

class BoardPreview : public QWidget {
    Q_OBJECT

public:
    explicit BoardPreview(QWidget* parent = nullptr);

    // Shows the stop (from 0) of the route; a stop outside the route clears the board.
    void Show(const RouteModel& route, int stop);
    const Vk_Degit& Cell(int n) const { return *cells_.at(size_t(n)); }
    const ChimeiCtl_DX& Line() const { return *line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<Vk_Degit*, kFareCells + 1> cells_{};
    std::array<QLabel*, kFareCells + 1> labels_{};
    ChimeiCtl_DX* line_ = nullptr;
    std::string shownName_;
};

}  // namespace tenlio
