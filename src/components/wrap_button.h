// Buttons whose caption wraps onto further lines when it is wider than the button, as the
// panel's narrow buttons ("データ送り") and the options dialog's long option captions need.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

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

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tenlio
