#include "ui/Unit1.h"

#include "model/sheet/FieldCoupling.h"
#include "model/sheet/Notifier.h"
#include "model/sheet/WindowLayout.h"
#include "ui/AccessibleWidgets.h"
#include "ui/GroupBox.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <utility>

using dorvane::Field;
using dorvane::Label;

namespace {

// The frame assumed until the window manager tells its own: 4-pixel borders
// and a 19-pixel caption.
constexpr int classicBorder = 4, classicCaption = 19;

struct Handlers {
    void (TForm1::*change)();
    void (TForm1::*exit)();
};

// In the order of the Field enumeration.
constexpr Handlers handlers[dorvane::fieldCount] = {
    {&TForm1::nioFaktorChange, nullptr},
    {&TForm1::nioCylDiaChange, nullptr},
    {&TForm1::nioCylDiaInChange, nullptr},
    {&TForm1::nioFreqChange, nullptr},
    {&TForm1::nioTuneCoilDiaChange, nullptr},
    {&TForm1::nioTuneCoilDiaInChange, nullptr},
    {&TForm1::nWireDiaChange, &TForm1::nWireDiaExit},
    {&TForm1::nioWireDiaInChange, &TForm1::nioWireDiaInExit},
    {&TForm1::nSpacingChange, &TForm1::nSpacingExit},
    {&TForm1::nioSpacingInChange, &TForm1::nioSpacingInExit},
    {&TForm1::nioPhasingCoilDiaChange, nullptr},
    {&TForm1::nioPhasingCoilDiaInChange, nullptr},
    {&TForm1::nioSourceCoilCChange, nullptr},
    {&TForm1::nioSourceCoilDiaChange, nullptr},
    {&TForm1::nioSourceCoilDiaInChange, nullptr},
    {&TForm1::nioMeasBWChange, nullptr},
};

// An exit handler is wired for exactly the fields the coupling checks on exit.
constexpr bool exitsWiredAsChecked() {
    for (std::size_t i = 0; i < std::size(handlers); ++i)
        if ((handlers[i].exit != nullptr) !=
            dorvane::FieldCoupling::hasExitCheck(static_cast<Field>(i)))
            return false;
    return true;
}
static_assert(exitsWiredAsChecked(), "an exit handler for each field with an exit check");

const char* const trimmingNotes =
    "Tuning the finished antenna\n"
    "\n"
    "1. Mount the antenna where it will be used and connect an antenna analyser\n"
    "   through the source coil.\n"
    "2. Tap the tuning coil a few turns beyond the calculated number and sweep the\n"
    "   analyser around the design frequency to find the resonance.\n"
    "3. Move the tap a turn at a time until the resonance sits on the design\n"
    "   frequency; spreading or squeezing the last turns gives the fine tuning.\n"
    "4. Find the point where the resistance reads 50 ohms and note the reactance\n"
    "   there: that is the Xc at R=50ohm the source coil is calculated from.\n"
    "5. Wind the source coil, connect it and check the match again; add or remove\n"
    "   part of a turn until the SWR is lowest.\n"
    "6. Measure the 2:1 SWR bandwidth and enter it as the measured band width to\n"
    "   see the radiation resistance and efficiency it implies.\n";

// The designed face where it exists. In its place a narrow sans: the design's
// texts were measured in a face narrower than the common sans faces, which
// would cut them off at their controls' left edges. A family list lets the
// font matcher choose; asking the database first costs a whole alias lookup.
QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow")});
    font.setPixelSize(11);
    return font;
}

} // namespace

TForm1::TForm1(dorvane::Notifier& notifier, QWidget* parent) : QWidget(parent) {
    session_.setNotifier(&notifier);
    installAccessibleWidgets();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dorvane"));
    setFont(windowFont());

    constexpr dorvane::Rgb face = dorvane::windowFaceColour;
    const QColor faceColour(face.red, face.green, face.blue);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, faceColour);
    pal.setColor(QPalette::Button, faceColour);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);

    buildControls();
    session_.setListener(this);

    // The designed outer size less a classic frame; fitted to the window
    // manager's own frame once mapped.
    resize(dorvane::outerWidth - 2 * classicBorder,
           dorvane::outerHeight - 2 * classicBorder - classicCaption);
    move(dorvane::windowLeft, dorvane::windowTop);

    FormCreate();
    button1_->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
    session_.setListener(nullptr);
}

void TForm1::nameAndSides(NumericControl* w, std::string_view name, const char* left,
                          const char* right) const {
    w->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    w->setLeftText(QString::fromLatin1(left));
    w->setRightText(QString::fromLatin1(right));
}

QRect TForm1::scaled(int left, int top, int width, int height) const {
    auto s = [this](int v) { return qRound(v * scale_); };
    return QRect(s(left), s(top), s(width), s(height));
}

QRect TForm1::scaled(const dorvane::PanelControlLayout& c) const {
    return scaled(c.left, c.top, c.width, c.height);
}

void TForm1::buildControls() {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollArea"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    // Shown with its controls once the window is mapped (see showEvent).
    scroll_->hide();

    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    scroll_->setWidget(client_);

    QWidget* panel = nullptr;
    for (const auto& g : dorvane::groupLayouts) {
        QWidget* box = nullptr;
        if (g.caption) {
            box = new GroupBox(QString::fromLatin1(g.caption), client_);
        } else {
            auto* frame = new QFrame(client_);
            frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
            box = panel = frame;
        }
        box->setObjectName(QLatin1String(g.name));
    }

    for (const auto& f : dorvane::fieldLayouts) {
        auto* w = new TNumIO2(group(f.group));
        const auto& e = dorvane::entry(f.field);
        nameAndSides(w, e.name, f.leftText, e.unit);
        w->setDecimals(e.decimals);
        w->setText(QString::fromStdString(sheet().text(f.field)));
        fields_[static_cast<std::size_t>(f.field)] = w;
        // The sheet takes the typed text before the handler reads it.
        const Field field = f.field;
        connect(w, &TNumIO2::changed, this, [this, field] { onFieldChanged(field); });
        const Handlers& h = handlers[static_cast<std::size_t>(f.field)];
        connect(w, &TNumIO2::changed, this, h.change);
        if (h.exit)
            connect(w, &TNumIO2::exited, this, h.exit);
    }

    for (const auto& l : dorvane::labelLayouts) {
        auto* w = new TNumLab(group(l.group));
        const auto& e = dorvane::entry(l.label);
        nameAndSides(w, e.name, l.leftText, e.unit);
        w->setDecimals(e.decimals);
        labels_[static_cast<std::size_t>(l.label)] = w;
    }

    button1_ = new QPushButton(QLatin1String(dorvane::exitButtonLayout.caption), panel);
    button1_->setObjectName(QLatin1String(dorvane::exitButtonLayout.name));
    button1_->setAutoDefault(true); // Enter presses it
    connect(button1_, &QPushButton::clicked, this, &TForm1::Button1Click);

    calc_ = new QPushButton(QLatin1String(dorvane::calcButtonLayout.caption), panel);
    calc_->setObjectName(QLatin1String(dorvane::calcButtonLayout.name));
    calc_->hide();
    connect(calc_, &QPushButton::clicked, this, &TForm1::CalcClick);

    // The notes box is never shown: it is built once the window has painted.
    client_->installEventFilter(this);
}

QWidget* TForm1::group(const char* name) const {
    return client_->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TForm1::ensureLaidOut() {
    if (laidOut_)
        return;
    laidOut_ = true;
    scale_ = static_cast<double>(QFontMetrics(font()).height()) / designTextHeight;
    placeControls();
    scroll_->show();
}

void TForm1::placeControls() {
    client_->setMinimumSize(scaled(0, 0, dorvane::clientWidth, dorvane::clientHeight).size());
    for (const auto& g : dorvane::groupLayouts)
        group(g.name)->setGeometry(scaled(g.left, g.top, g.width, g.height));
    for (const auto& f : dorvane::fieldLayouts) {
        TNumIO2* w = field(f.field);
        w->setLeftSpace(qRound(f.leftSpace * scale_));
        w->setBoxWidth(qRound(dorvane::fieldBoxWidth * scale_));
        w->setGeometry(scaled(f.left, f.top, f.width, dorvane::fieldHeight));
    }
    for (const auto& l : dorvane::labelLayouts) {
        TNumLab* w = label(l.label);
        w->setLeftSpace(qRound(l.leftSpace * scale_));
        w->setLabelWidth(qRound(l.boxWidth * scale_));
        w->setGeometry(scaled(l.left, l.top, l.width, dorvane::labelHeight));
    }
    button1_->setGeometry(scaled(dorvane::exitButtonLayout));
    calc_->setGeometry(scaled(dorvane::calcButtonLayout));
}

// Laying out measures the font, and the first measurement loads the whole font
// database; showing the sixty controls is most of what is left. Both wait until
// the window is mapped and are done just before its first paint.
void TForm1::showEvent(QShowEvent* event) {
    if (!laidOut_ && windowHandle())
        windowHandle()->installEventFilter(this);
    else
        ensureLaidOut();
    QWidget::showEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        watched->removeEventFilter(this);
        fitOuterSize();
        ensureLaidOut();
        // The window may have been activated while its controls were hidden.
        button1_->setFocus(Qt::OtherFocusReason);
    } else if (watched == client_ && event->type() == QEvent::Paint) {
        client_->removeEventFilter(this);
        QTimer::singleShot(0, this, &TForm1::createNotes);
    }
    return QWidget::eventFilter(watched, event);
}

// A window manager that reports its frame (_NET_FRAME_EXTENTS) gets the
// client size that makes the outer size the designed one.
void TForm1::fitOuterSize() {
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    resize(dorvane::outerWidth - frame.left() - frame.right(),
           dorvane::outerHeight - frame.top() - frame.bottom());
}

void TForm1::createNotes() {
    auto* notes = new QTextEdit(button1_->parentWidget());
    notes->hide();
    notes->setObjectName(QLatin1String(dorvane::notesLayout.name));
    notes->setGeometry(scaled(dorvane::notesLayout));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setPlainText(QString::fromLatin1(trimmingNotes));
}

// Each report was shown in its box as it arose; the window keeps none.
template <class Action> void TForm1::guarded(Action&& action) {
    action();
    session_.clearReports();
}

void TForm1::onFieldChanged(Field field) {
    session_.setText(field, this->field(field)->text().toStdString());
}

void TForm1::fieldWritten(Field f) {
    field(f)->setText(QString::fromStdString(sheet().text(f)));
}

void TForm1::labelChanged(Label l) {
    label(l)->setValue(sheet().value(l));
}

void TForm1::FormCreate() {
    guarded([this] { session_.startUp(); });
}

void TForm1::CalcClick() {
    guarded([this] { session_.calculate(); });
}

void TForm1::Button1Click() {
    QCoreApplication::quit();
}

// The scroll area fills the window. Kept out of a layout: a layout asks for its
// size hint, which measures the font before the window is even on screen.
void TForm1::resizeEvent(QResizeEvent* event) {
    scroll_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

// Alt+F4 closes the window also where no window manager does it.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::nioFaktorChange() {
    guarded([this] { session_.change(Field::nioFaktor); });
}
void TForm1::nioCylDiaChange() {
    guarded([this] { session_.change(Field::nioCylDia); });
}
void TForm1::nioCylDiaInChange() {
    guarded([this] { session_.change(Field::nioCylDiaIn); });
}
void TForm1::nioFreqChange() {
    guarded([this] { session_.change(Field::nioFreq); });
}
void TForm1::nWireDiaChange() {
    guarded([this] { session_.change(Field::nWireDia); });
}
void TForm1::nWireDiaExit() {
    guarded([this] { session_.exit(Field::nWireDia); });
}
void TForm1::nSpacingChange() {
    guarded([this] { session_.change(Field::nSpacing); });
}
void TForm1::nSpacingExit() {
    guarded([this] { session_.exit(Field::nSpacing); });
}
void TForm1::nioTuneCoilDiaChange() {
    guarded([this] { session_.change(Field::nioTuneCoilDia); });
}
void TForm1::nioTuneCoilDiaInChange() {
    guarded([this] { session_.change(Field::nioTuneCoilDiaIn); });
}
void TForm1::nioWireDiaInChange() {
    guarded([this] { session_.change(Field::nioWireDiaIn); });
}
void TForm1::nioWireDiaInExit() {
    guarded([this] { session_.exit(Field::nioWireDiaIn); });
}
void TForm1::nioSpacingInChange() {
    guarded([this] { session_.change(Field::nioSpacingIn); });
}
void TForm1::nioSpacingInExit() {
    guarded([this] { session_.exit(Field::nioSpacingIn); });
}
void TForm1::nioPhasingCoilDiaChange() {
    guarded([this] { session_.change(Field::nioPhasingCoilDia); });
}
void TForm1::nioPhasingCoilDiaInChange() {
    guarded([this] { session_.change(Field::nioPhasingCoilDiaIn); });
}
void TForm1::nioSourceCoilCChange() {
    guarded([this] { session_.change(Field::nioSourceCoilC); });
}
void TForm1::nioSourceCoilDiaChange() {
    guarded([this] { session_.change(Field::nioSourceCoilDia); });
}
void TForm1::nioSourceCoilDiaInChange() {
    guarded([this] { session_.change(Field::nioSourceCoilDiaIn); });
}
void TForm1::nioMeasBWChange() {
    guarded([this] { session_.change(Field::nioMeasBW); });
}
