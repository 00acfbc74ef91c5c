// Small forms for the frame's tests: they follow the display protocol through the real base
// class and record what reaches them (commands, navigation codes, keys).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "frame/forms/QzForm.h"

class ProbeForm : public QzForm {
public:
    explicit ProbeForm(const QString& name) : QzForm(name) {
        setWindowTitle(name);
        auto* a = new QLineEdit(this);
        a->setObjectName("edtA");
        a->setGeometry(10, 10, 120, 22);
        auto* c = new QComboBox(this);
        c->setObjectName("cmbC");
        c->addItems({"UNO", "DOS"});
        c->setGeometry(10, 40, 120, 22);
        auto* b = new QLineEdit(this);
        b->setObjectName("edtB");
        b->setGeometry(10, 70, 120, 22);
        auto* ok = new QPushButton(this);
        ok->setObjectName("Btn_enter");
        ok->setGeometry(150, 10, 60, 30);
        auto* cancel = new QPushButton(this);
        cancel->setObjectName("Btn_cancel");
        cancel->setGeometry(150, 50, 60, 30);
        QObject::connect(cancel, &QPushButton::clicked, this, [this] {
            if (eventGuard) return;
            eventGuard = QzTrue;
            UnloadForm();
            eventGuard = QzFalse;
        });
        setCancelButton(cancel);
        auto* img = new QLabel(this);
        img->setObjectName("imgBack");
        img->setGeometry(220, 10, 40, 40);
        setWindowTitle(name);
    }

    // Parameters handed in and back.
    QString frAV1Text;
    Integer frAV2Num = 0;

    // What the test wants the form to do, and what reached it.
    std::function<void(ProbeForm&)> onStart;
    std::function<void(ProbeForm&)> onUnloadHook;
    QzMenuKind kind = QzMenuKind::Main;
    QList<QzOwnMenuEntry> own;
    QStringList ownIds;
    std::function<void(const QString&)> onCommand;
    QStringList commands;
    QList<int> moves;
    QList<int> keys;
    bool picturesFound = false;

    // A free display of probe F, with no values to hand in.
    template <class F>
    static Integer showFree() {
        QString t;
        Integer n = 0;
        return instance<F>().show(false, t, n);
    }

    Integer show(bool waiting, QString& text, Integer& num) {
        return waiting ? displayWaiting({{frAV1Text, text}, {frAV2Num, num}})
                       : displayFree({{frAV1Text, text}, {frAV2Num, num}});
    }

    // Asked on every close request: true refuses it (after its message, say).
    std::function<bool(ProbeForm&)> refusesClose;
    void QueryUnload(Integer& Cancel, int UnloadMode) override {
        if (refusesClose && refusesClose(*this)) {
            closeRequest = QzFalse;
            Cancel = QzTrue;
            return;
        }
        QzForm::QueryUnload(Cancel, UnloadMode);
    }

    void QZMoveMnu(Integer Index) override { moves << Index; }
    void KeyDown(Integer& KeyCode, Integer Shift) override {
        keys << KeyCode;
        QzForm::KeyDown(KeyCode, Shift);
    }
    using QzForm::installMenus;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 6330, 2460); }
    QzMenuKind menuKind() const override { return kind; }
    QList<QzOwnMenuEntry> ownMenuEntries() const override { return own; }
    void qz_Init_all() override {
        frAV1Text.clear();
        frAV2Num = 0;
        closeRequest = QzFalse;
        actionFlag = QzFalse;
    }
    void loadPictures() override {
        picturesFound = setPicture(findChild<QPushButton*>("Btn_enter"), ".\\Grabar.jpg");
        picturesFound =
            setPicture(findChild<QPushButton*>("Btn_cancel"), ".\\Cancelar2.bmp") || picturesFound;
        picturesFound = setPicture(findChild<QLabel*>("imgBack"), "fondo.jpg") || picturesFound;
    }
    void startRoutine() override {
        if (onStart) onStart(*this);
    }
    void onUnload() override {
        if (onUnloadHook) onUnloadHook(*this);
    }
    bool runOwnCommand(const QString& id) override {
        commands << id;
        if (onCommand) onCommand(id);
        return ownIds.contains(id);
    }
};

// Waiting forms.
class TPROBE : public ProbeForm {
public:
    TPROBE() : ProbeForm("TPROBE") {}
    static Integer QZObjDsp(QString& text, Integer& num) { return instance<TPROBE>().show(true, text, num); }
};

class WPROBE : public ProbeForm {
public:
    WPROBE() : ProbeForm("WPROBE") {}
    static Integer QZObjDsp(QString& text, Integer& num) { return instance<WPROBE>().show(true, text, num); }
};

// A caller that is never disabled, by its name.
class QZMENUPROBE : public ProbeForm {
public:
    QZMENUPROBE() : ProbeForm("qz_menu") {}
    static Integer QZObjDsp() { return showFree<QZMENUPROBE>(); }
};

// A panel that returns as soon as it is shown.
class WFREEPROBE : public ProbeForm {
public:
    WFREEPROBE() : ProbeForm("WFREEPROBE") {}
    static Integer QZObjDsp() { return showFree<WFREEPROBE>(); }
};

// A free panel with a fixed border: no minimise or maximise box.
class WFIXEDPROBE : public ProbeForm {
public:
    WFIXEDPROBE() : ProbeForm("WFIXEDPROBE") {}
    static Integer QZObjDsp() { return showFree<WFIXEDPROBE>(); }

protected:
    Qt::WindowFlags subWindowFlags() const override {
        return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
};
