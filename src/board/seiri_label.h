// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket-number labels lblSeiriNum above the fare cells, and their faces.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <array>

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
    // A face's digits 0 to 9: their glyphs and advances, and the face's line.
    struct DigitFace {
        QFont Font;
        QRawFont Raw;
        std::array<quint32, 10> Glyphs{};
        std::array<QPointF, 10> Advances{};
        qreal Ascent = 0;
        qreal LineHeight = 0;
    };
    static const DigitFace& DigitFaceOf(const QFont& font);
    void LayOut();

    QString laidOutText_;
    QFont laidOutFont_;
    bool digitsOnly_ = false;
    QGlyphRun digits_;
    qreal width_ = 0;       // of the digits
    QRectF inkBox_;         // what the digits cover, from the baseline's start
    qreal ascent_ = 0;      // of the face
    qreal lineHeight_ = 0;  // the height drawText centres
};

}  // namespace tenlio
