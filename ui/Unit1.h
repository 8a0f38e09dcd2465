// The main window, TForm1: every field, label and group box of the design
// sheet at its designed place, and the handlers that tie the fields together.
#pragma once

#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetListener.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

class QFrame;
class QPushButton;
class QScrollArea;
class QTextEdit;
class NumericControl;
class TNumIO2;
class TNumLab;

namespace dorvane {
class Notifier;
struct PanelControlLayout;
} // namespace dorvane

class TForm1 : public QWidget, private dorvane::SheetListener {
    Q_OBJECT

public:
    // Builds the window hidden and runs FormCreate; the notifier shows every
    // message and fault report and must outlive the window.
    explicit TForm1(dorvane::Notifier& notifier, QWidget* parent = nullptr);
    ~TForm1() override;

    TNumIO2* field(dorvane::Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    TNumLab* label(dorvane::Label l) const { return labels_[static_cast<std::size_t>(l)]; }
    const dorvane::DesignSheet& sheet() const { return session_.sheet(); }
    // Places every control, scaled to the font's text height. A shown window
    // does it on its first expose; call it to place a window that is not shown.
    void ensureLaidOut();
    // The ratio by which the controls are scaled to the font's text height.
    double scale() {
        ensureLaidOut();
        return scale_;
    }

    static constexpr int designTextHeight = 13;

public slots:
    void FormCreate();
    void CalcClick();
    void Button1Click();

    void nioFaktorChange();
    void nioCylDiaChange();
    void nioCylDiaInChange();
    void nioFreqChange();
    void nWireDiaChange();
    void nWireDiaExit();
    void nSpacingChange();
    void nSpacingExit();
    void nioTuneCoilDiaChange();
    void nioTuneCoilDiaInChange();
    void nioWireDiaInChange();
    void nioWireDiaInExit();
    void nioSpacingInChange();
    void nioSpacingInExit();
    void nioPhasingCoilDiaChange();
    void nioPhasingCoilDiaInChange();
    void nioSourceCoilCChange();
    void nioSourceCoilDiaChange();
    void nioSourceCoilDiaInChange();
    void nioMeasBWChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldWritten(dorvane::Field field) override;
    void labelChanged(dorvane::Label label) override;

    void buildControls();
    void placeControls();
    QWidget* group(const char* name) const;
    void createNotes();
    void fitOuterSize();
    QRect scaled(int left, int top, int width, int height) const;
    QRect scaled(const dorvane::PanelControlLayout& control) const;
    void nameAndSides(NumericControl* w, std::string_view name, const char* left,
                      const char* right) const;
    // Runs an action of the session, whose reports the notifier has shown.
    template <class Action> void guarded(Action&& action);
    void onFieldChanged(dorvane::Field field);

    dorvane::Session session_;
    double scale_ = 1.0;
    bool laidOut_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* client_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* calc_ = nullptr;
    std::array<TNumIO2*, dorvane::fieldCount> fields_{};
    std::array<TNumLab*, dorvane::labelCount> labels_{};
};
