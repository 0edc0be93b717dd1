// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/wrap_button.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <vector>

namespace tenlio {
namespace {

// The runs of spaces that lists may lie over.
const QRegularExpression& CaptionGap() {
    static const QRegularExpression gap(QStringLiteral("[\\x{3000} ]+"));
    return gap;
}

// The style keeps each frame it draws, keyed by the palette's identity among other things. Every
// widget with colours of its own holds a palette of its own, even where the colours are alike (the
// panel's ten digit keys), so that each would draw its frame anew. Alike colours are given one
// palette for the frame, so that alike buttons share the frame drawn first. Widgets are used on
// the GUI thread only.
QPalette SharedPalette(const QPalette& palette) {
    static std::vector<QPalette> palettes;
    QPalette shared = palette;
    const auto alike = std::find(palettes.begin(), palettes.end(), palette);
    if (alike != palettes.end()) {
        shared = *alike;
    } else if (palettes.size() < 64) {  // a bound, where colours change at run time
        palettes.push_back(palette);
    }
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

// Draws the button's frame or indicator without its caption, then the caption into the style's
// contents area: centred and wrapped on a push button, left-aligned and vertically centred beside
// an indicator.
void PaintWrapped(QAbstractButton* button, QStyleOptionButton option, QStyle::ControlElement element,
                  QStyle::SubElement contents, Qt::Alignment alignment, const std::vector<int>& stops = {}) {
    QStylePainter painter(button);
    const QString caption = option.text;
    option.text.clear();
    option.palette = SharedPalette(option.palette);
    painter.drawControl(element, option);

    QRect area = button->style()->subElementRect(contents, &option, button);
    if (element == QStyle::CE_PushButton) {
        if (button->isDown() || button->isChecked()) area.translate(1, 1);
    } else {
        area.setRight(button->rect().right());
    }
    // A caption beside an indicator wraps only where the button has room for a second line;
    // on one line it runs to the edge and is cut there.
    const bool wrap = element == QStyle::CE_PushButton || 2 * area.height() >= 3 * button->fontMetrics().height();
    const int flags = int(alignment) | (wrap ? Qt::TextWordWrap : 0);
    const QPalette::ColorRole role = element == QStyle::CE_PushButton ? QPalette::ButtonText : QPalette::WindowText;
    painter.setPen(button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled, role));
    if (wrap || stops.empty()) {
        painter.drawText(area, flags, caption);
    } else {
        // The part after each gap starts at its stop.
        QString rest = caption;
        QRect part = area;
        for (int stop : stops) {
            const QRegularExpressionMatch match = CaptionGap().match(rest);
            if (!match.hasMatch()) break;
            painter.drawText(part, flags, rest.left(match.capturedStart()));
            rest = rest.mid(match.capturedEnd());
            part.setLeft(std::max(stop, area.left()));
        }
        painter.drawText(part, flags, rest);
    }
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = area;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace

void WrapButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWrapped(this, option, QStyle::CE_PushButton, QStyle::SE_PushButtonContents, Qt::AlignCenter);
}

void WrapRadioButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWrapped(this, option, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents,
                 Qt::AlignLeft | Qt::AlignVCenter);
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWrapped(this, option, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter,
                 stops_);
}

int WrapCheckBox::OneLineCaptionEnd(int left) const {
    QString rest = text();
    int start = left;
    for (int stop : stops_) {
        const QRegularExpressionMatch match = CaptionGap().match(rest);
        if (!match.hasMatch()) break;
        rest = rest.mid(match.capturedEnd());
        start = std::max(stop, left);
    }
    return start + fontMetrics().horizontalAdvance(rest);
}

void WrapCheckBox::SetCaptionStops(std::vector<int> stops) {
    stops_ = std::move(stops);
    update();
}

}  // namespace tenlio
