/*
 * Paints a push button whose caption wraps over several lines, by letting the style draw the
 * button without text and then drawing the text itself.
 */
#include "panel/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tenlio {

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied before the style draws, or the caption would appear twice.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Shifts the caption one pixel right and down while pressed or checked, and the focus frame
    // follows it.
    if (isDown() || isChecked()) area.translate(1, 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace tenlio
