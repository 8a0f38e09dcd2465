/*
 * Gives screen readers a view of the numeric fields, numeric labels, group boxes and main window.
 * The factory matches a widget's class name and wraps the widget. AccessibleNumeric answers name,
 * text and value through Qt's text and value interfaces from two hooks, shown() and
 * currentValue(), which the field and label subclasses fill from their controls. Widgets the
 * factory does not match get Qt's default interface.
 */
#include "ui/AccessibleWidgets.h"

#include "model/sheet/WindowLayout.h"

#include "ui/GroupBox.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <limits>

namespace {

// The Name is built from both side texts through the model's accessibleName, so fields and labels
// share one naming rule.
QString nameOf(const QString& left, const QString& right) {
    return QString::fromStdString(dorvane::accessibleName(left.toStdString(), right.toStdString()));
}

// A numeric control as a screen reader reads it: its name, its text through
// the text interface and its number through the value interface, which is
// what the platform bridges pass on.
template <class Control>
class AccessibleNumeric : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleValueInterface {
public:
    AccessibleNumeric(Control* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    Control* control() const { return static_cast<Control*>(widget()); }
    virtual QString shown() const = 0;

    // Without this cast Qt would find only the widget interface, and text and value queries would
    // go unanswered.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Name and Value come from the control; every other text kind falls back to the widget's.
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return nameOf(control()->leftText(), control()->rightText());
        case QAccessible::Value:
            return shown();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // Text interface.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    // The base reports no selection and a caret at 0. AccessibleField overrides these from the
    // control; labels keep them.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets are clamped to the shown text. An end below 0 or past the length means the end, and
    // the start is kept between 0 and the end. So "12.5" with (1, -1) gives "2.5", and with (9, 2)
    // gives "".
    QString text(int startOffset, int endOffset) const override {
        const QString s = shown();
        if (endOffset < 0 || endOffset > s.size())
            endOffset = static_cast<int>(s.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return s.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // Places a character as the text lies centred in the box: box left, plus half the spare width,
    // plus the advance of the text before offset. At the text's end the width is 1. The result is
    // mapped to screen coordinates.
    QRect characterRect(int offset) const override {
        const QString s = shown();
        const QFontMetrics fm(control()->font());
        const QRect box = control()->boxRect();
        const int left = box.left() + (box.width() - fm.horizontalAdvance(s)) / 2 +
                         fm.horizontalAdvance(s.left(offset));
        const int width = offset < s.size() ? fm.horizontalAdvance(s[offset]) : 1;
        const QRect local(left, box.top(), width, box.height());
        return QRect(control()->mapToGlobal(local.topLeft()), local.size());
    }
    // Hit testing is not offered; -1 tells the client no offset was found.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run with no attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Value interface: the number the text shows, read only.
    void setCurrentValue(const QVariant&) override {}
    // Bounds near the largest double keep any shown number inside the range, and setCurrentValue
    // ignores writes.
    QVariant maximumValue() const override { return 1.7e308; }
    QVariant minimumValue() const override { return -1.7e308; }
    QVariant minimumStepSize() const override { return 0.0; }
};

class AccessibleField : public AccessibleNumeric<TNumIO2> {
public:
    // An editable text whose caret and selection are read from the control, so a screen reader can
    // follow the editing.
    explicit AccessibleField(TNumIO2* w) : AccessibleNumeric(w, QAccessible::EditableText) {}
    QString shown() const override { return control()->text(); }
    QVariant currentValue() const override { return control()->value(); }
    int cursorPosition() const override { return control()->caretPosition(); }
    int selectionCount() const override { return control()->selectionLength() > 0 ? 1 : 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = control()->selectionStart();
        *endOffset = *startOffset + control()->selectionLength();
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        return s;
    }
};

class AccessibleLabel : public AccessibleNumeric<TNumLab> {
public:
    explicit AccessibleLabel(TNumLab* w) : AccessibleNumeric(w, QAccessible::StaticText) {}
    QString shown() const override { return control()->shownText(); }
    QVariant currentValue() const override { return control()->value(); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

class AccessibleGroup : public QAccessibleWidget {
public:
    explicit AccessibleGroup(GroupBox* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    // A group is named by its title.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<GroupBox*>(widget())->title();
        return QAccessibleWidget::text(t);
    }
};

// The main window: a frame to a screen reader, not a filler.
class AccessibleMainWindow : public QAccessibleWidget {
public:
    explicit AccessibleMainWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

// Qt calls this with each object's class name; returning nullptr leaves the object to Qt's own
// interfaces. Each cast relies on the class name matching the object's real class.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TNumIO2"))
        return new AccessibleField(static_cast<TNumIO2*>(object));
    if (className == QLatin1String("TNumLab"))
        return new AccessibleLabel(static_cast<TNumLab*>(object));
    if (className == QLatin1String("GroupBox"))
        return new AccessibleGroup(static_cast<GroupBox*>(object));
    if (className == QLatin1String("TForm1"))
        return new AccessibleMainWindow(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibleWidgets() {
    // A function-local static is initialised once and thread-safely, which limits installation to
    // the first call.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}
