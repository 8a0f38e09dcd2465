// A group box drawn the classic way: an etched frame whose top runs through
// the middle of the caption line, the caption at x = 8 over the frame.
#pragma once

#include <QGroupBox>

class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
