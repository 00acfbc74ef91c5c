#include "FormBench.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "AccountantData.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/forms/FormHost.h"
#include "frame/forms/QzForm.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN_layout.h"

namespace form_bench {

qzdb::Database& accountantWindow() {
    static std::unique_ptr<qzdb::Database> db = [] {
        auto opened = accountant_data::open();
        QZ_DISP_MOD::EndSeam::setTestMode(true);
        QZ_AXFUN::CacheScreenMetrics();
        if (!qzforms::host()) {
            auto* main = new MainForm;
            main->showMaximised();
            QZ_DISP_MOD::ChangeFormCount(1);
        }
        QApplication::processEvents();
        return opened;
    }();
    Qz_db = db.get();
    // A case before may have left another window active (a preview it closed, a dialog): the
    // forms open in the main window and take their focus from it.
    if (MainForm* main = MainForm::instance(); main && !main->isActiveWindow()) {
        main->activateWindow();
        QApplication::processEvents();
    }
    return *db;
}

namespace {
accountant_data::Copy& copy() {
    static accountant_data::Copy c;
    return c;
}
}  // namespace

qzdb::Database& accountantCopyWindow() {
    accountantWindow();
    Qz_db = copy().db.get();
    return *copy().db;
}

QString accountantCopyPath() {
    return copy().path;
}

void whenShown(QzForm& form, std::function<void()> step) {
    QTimer::singleShot(0, [&form, step = std::move(step)]() mutable {
        if (form.shownFlag)
            step();
        else
            whenShown(form, std::move(step));
    });
}

}  // namespace form_bench
