// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Buttons whose caption wraps onto further lines when it is wider than the button, as the
// panel's narrow buttons ("データ送り") and the options dialog's long option captions need.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace tenlio {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // For a one-line caption with lists lying over its runs of spaces: the x (in the box's own
    // pixels) at which the part after each run starts, so that it follows the list over the run
    // whatever the face's widths.
    void SetCaptionStops(std::vector<int> stops);
    const std::vector<int>& CaptionStops() const { return stops_; }
    // Where the caption drawn on one line from `left` ends, its parts following their stops.
    int OneLineCaptionEnd(int left) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> stops_;
};

}  // namespace tenlio
