#include "AccessibleWidgets.h"

#include "GroupBox.h"
#include "TNumIO2.h"
#include "TNumLab.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QString nameOf(const QString& left, const QString& right) {
    return right.isEmpty() ? left : left + QStringLiteral(", ") + right;
}

class AccessibleField : public QAccessibleWidget {
public:
    explicit AccessibleField(TNumIO2* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    QString text(QAccessible::Text t) const override {
        auto* f = static_cast<TNumIO2*>(widget());
        switch (t) {
        case QAccessible::Name:
            return nameOf(f->leftText(), f->rightText());
        case QAccessible::Value:
            return f->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        return s;
    }
};

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(TNumLab* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        auto* l = static_cast<TNumLab*>(widget());
        switch (t) {
        case QAccessible::Name:
            return nameOf(l->leftText(), l->rightText());
        case QAccessible::Value:
            return l->shownText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

class AccessibleGroup : public QAccessibleWidget {
public:
    explicit AccessibleGroup(GroupBox* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<GroupBox*>(widget())->title();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TNumIO2"))
        return new AccessibleField(static_cast<TNumIO2*>(object));
    if (className == QLatin1String("TNumLab"))
        return new AccessibleLabel(static_cast<TNumLab*>(object));
    if (className == QLatin1String("GroupBox"))
        return new AccessibleGroup(static_cast<GroupBox*>(object));
    return nullptr;
}

} // namespace

void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void announceValueChange(QWidget* widget, const QString& value) {
    if (!widget->isVisible())
        return;
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}
