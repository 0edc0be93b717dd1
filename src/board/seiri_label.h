// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket-number labels lblSeiriNum above the fare cells, and their faces.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <memory>

namespace tenlio {

// The label faces: the number face ("Vk_NumC2" 9.75 pt), the face label 1 takes for a word
// ("ＭＳ Ｐゴシック"), and that of label 0 ("Halvane数字平体" 12.75 pt bold).
QFont SeiriNumberFont();
QFont SeiriWordFont();
QFont SeiriZeroFont();

// A ticket-number label. A number of full-width digits is drawn with the face's own digits: the
// condensed face standing in for the narrow numeral face has no full-width ones, and another
// face's wide ones would read "１１" as two numbers.
class NumberLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How a text is laid out in a face: labels with the same text and face share one.
    struct Layout {
        QString Text;
        QFont Font;
        bool DigitsOnly = false;
        QGlyphRun Digits;
        qreal Width = 0;       // of the digits
        QRectF InkBox;         // what the digits cover, from the baseline's start
        qreal Ascent = 0;      // of the face
        qreal LineHeight = 0;  // the height drawText centres
    };
    static std::shared_ptr<const Layout> LayOut(const QString& text, const QFont& font);

    std::shared_ptr<const Layout> layout_;
};

}  // namespace tenlio
