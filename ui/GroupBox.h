// A group box drawn the classic way: an etched frame whose top runs through
// the middle of the caption line, the caption at x = 8 over the frame. A
// plain widget, so the style's own group-box metrics (and the bold face they
// load) stay out of start-up.
#pragma once

#include <QString>
#include <QWidget>

class GroupBox : public QWidget {
    Q_OBJECT

public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};
