// A push button whose caption wraps onto further lines when it is wider than the button, as the
// panel's narrow buttons ("データ送り") need.
#pragma once

#include <QPushButton>

namespace tenlio {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tenlio
