#include "runtime/QZCMDDLG_MOD.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QFileInfo>
#include <QSettings>

#include "platform/system/Settings.h"
#include <algorithm>
#include <deque>

#include "runtime/CMDDLGS.h"
#include "runtime/DialogSeamAnswers.h"

namespace QZCMDDLG_MOD {
namespace {

struct SeamState {
    bool testMode = false;
    std::deque<seam::Answer> answers;
    QList<DialogRequest> requests;
    std::function<void(const QString&)> unexpected;
};

SeamState& state() {
    static SeamState s;
    return s;
}

// Puts a dialog's centre on its parent window's (with no parent, on its screen's), kept on the
// screen: Qt centres a dialog as it shows it, and a dialog widened after that would keep its
// left edge.
void centreOnParent(QWidget* dialog) {
    const QScreen* screen = dialog->screen();
    const QRect screenArea = screen ? screen->availableGeometry() : QRect();
    const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QRect around = parent ? parent->frameGeometry() : screenArea;
    if (around.isEmpty()) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(around.center());
    if (!screenArea.isEmpty()) {
        frame.moveLeft(
            std::max(screenArea.left(), std::min(frame.left(), screenArea.right() + 1 - frame.width())));
        frame.moveTop(
            std::max(screenArea.top(), std::min(frame.top(), screenArea.bottom() + 1 - frame.height())));
    }
    dialog->move(frame.topLeft());
}

// The start folder of the folder browser, kept for its callback.
QString g_browseStart;

// Where the folder browser opens: the kept start folder as DialogStartFolder finds it.
QString browseStartFolder() {
    return DialogStartFolder(g_browseStart);
}

// Qt's folder browser, giving the path box the keyboard back after a refused folder. Qt's
// message box leaves the browser without it, and a path typed then does not replace the
// refused one; worse, the folders the typing passes through stay selected in the list (Qt
// takes them out only while the box has the keyboard), and the first of them, the folder the
// path was typed in, would be handed back. With the refused path selected, what the user
// types next replaces it.
class FolderBrowser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        QFileDialog::accept();
        auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!isVisible() || !box) return;
        activateWindow();
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
};

void queue(seam::Answer a) {
    state().answers.push_back(std::move(a));
}

const char* kindName(seam::Answer::Kind k) {
    switch (k) {
        case seam::Answer::File:
            return "file";
        case seam::Answer::Folder:
            return "folder";
        case seam::Answer::Color:
            return "colour";
        case seam::Answer::Font:
            return "font";
        case seam::Answer::Printer:
            return "printer";
        case seam::Answer::Cancel:
            return "cancel";
    }
    return "?";
}

// Puts the current folder back when the scope ends, as the file dialogs promise.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() : saved_(QDir::currentPath()) {}
    ~CurrentFolderKeeper() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

}  // namespace

namespace seam {

std::optional<Answer> take(const DialogRequest& request, Answer::Kind expected) {
    SeamState& s = state();
    if (!s.testMode) return std::nullopt;
    s.requests << request;
    auto report = [&](const QString& what) {
        if (s.unexpected)
            s.unexpected(what);
        else
            qWarning().noquote() << what;
    };
    if (s.answers.empty()) {
        report(QStringLiteral("unexpected %1 dialog: %2")
                   .arg(QLatin1String(kindName(expected)), request.caption));
        return Answer{};
    }
    Answer a = s.answers.front();
    s.answers.pop_front();
    if (a.kind != Answer::Cancel && a.kind != expected) {
        report(QStringLiteral("a %1 answer was queued for a %2 dialog: %3")
                   .arg(QLatin1String(kindName(a.kind)), QLatin1String(kindName(expected)), request.caption));
        return Answer{};
    }
    return a;
}

}  // namespace seam

Integer SelectFile(QString& Selected, const QString& InitialPath, const QString& Extensions,
                   const QString& Caption, const QString& ButtonCaption, Integer ButtonsType,
                   Integer& RetCode) {
    CurrentFolderKeeper keep;
    CMDDLGS::QzSelFile(Selected, InitialPath, Extensions, Caption, ButtonCaption, ButtonsType, RetCode);
    return RetCode;
}

Integer SelectFileDefault(QString& Selected, const QString& InitialPath, const QString& Extensions,
                          const QString& Caption, const QString& ButtonCaption, Integer& RetCode) {
    return SelectFile(Selected, InitialPath, Extensions, Caption, ButtonCaption, 0, RetCode);
}

Integer NewFile(QString& Selected, const QString& InitialPath, const QString& Default,
                const QString& Extensions, const QString& Caption, Integer& RetCode) {
    CurrentFolderKeeper keep;
    CMDDLGS::QzNewFile(Selected, InitialPath, Default, Extensions, Caption, RetCode);
    return RetCode;
}

Integer SelectColor(Long& Selected, Long Default, Integer& RetCode) {
    CMDDLGS::QzSelColor(Selected, Default, RetCode);
    return RetCode;
}

Integer SelectFont(QString& SelectedFont, float& SelectedSize, QString& SelectedStyle, Integer& RetCode) {
    CMDDLGS::QzSelFont(SelectedFont, SelectedSize, SelectedStyle, RetCode);
    return RetCode;
}

Integer SelectPrinter(QString& Selected, Integer& RetCode) {
    CMDDLGS::QzSelPrn(Selected, RetCode);
    return RetCode;
}

Integer CopyFile(const QString& Source, const QString& Target, Integer& RetCode) {
    CMDDLGS::QzCopyFile(Source, Target, RetCode);
    return RetCode;
}

Integer BrowseFolder(QString& folder, const QString& startFolder, const QString& title, Integer& RetCode) {
    g_browseStart = startFolder;
    DialogRequest request;
    request.kind = DialogRequest::Folder;
    request.caption = title;
    request.startFolder = browseStartFolder();

    QString chosen;
    if (const auto answer = seam::take(request, seam::Answer::Folder)) {
        if (answer->kind == seam::Answer::Folder) chosen = answer->text;
    } else {
        FolderBrowser dialog(QApplication::activeWindow(), title);
        dialog.setFileMode(QFileDialog::Directory);
        // Qt's own browser refuses a typed folder that does not exist and stays open.
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        PrepareFileDialog(&dialog);
        BrowseCallback(&dialog, BrowseInitialized);
        if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFiles().value(0);
    }
    if (chosen.isEmpty()) {
        folder.clear();
        RetCode = 0;
    } else {
        folder = QDir::toNativeSeparators(chosen);
        RetCode = 1;
    }
    return RetCode;
}

int BrowseCallback(QFileDialog* dialog, int message) {
    if (message == BrowseInitialized) {
        if (dialog) dialog->setDirectory(browseStartFolder());
        return 0;
    }
    if (message == BrowseValidateFailed) return 1;
    return 0;
}

void PrepareFileDialog(QFileDialog* dialog) {
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* sideBar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!tree) return;
    // Size, type and date as wide as their longest text or caption; the name keeps its width.
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    const auto fit = [dialog, tree, header, sideBar, splitter] {
        if (sideBar && splitter && splitter->count() == 2) {
            const int wanted = sideBar->sizeHintForColumn(0) + 2 * sideBar->frameWidth() + 4;
            QList<int> sizes = splitter->sizes();
            if (sizes[0] < wanted) {
                sizes[1] -= wanted - sizes[0];
                sizes[0] = wanted;
                splitter->setSizes(sizes);
            }
        }
        const int missing = header->length() - tree->viewport()->width();
        if (missing <= 0) return;
        const QScreen* screen = dialog->screen();
        const int room = screen ? screen->availableGeometry().width() : dialog->width() + missing;
        const int width = std::min(dialog->width() + missing, room);
        if (width <= dialog->width()) return;
        dialog->resize(width, dialog->height());
        centreOnParent(dialog);
    };
    // The folder's rows come in after the dialog is shown; the columns follow them.
    QObject::connect(header, &QHeaderView::sectionResized, dialog,
                     [dialog, fit] { QTimer::singleShot(0, dialog, fit); });
    QTimer::singleShot(0, dialog, fit);
}

QString DialogStartFolder(const QString& InitialPath) {
    if (InitialPath.trimmed().isEmpty()) return QDir::currentPath();
    const QFileInfo folder(InitialPath);
    return folder.isDir() ? folder.absoluteFilePath() : QDir::homePath();
}

// One settings file for the whole program.
QString SettingsFile() {
    return qzsys::SettingsFile();
}

void UseSettingsFile(const QString& path) {
    qzsys::UseSettingsFile(path);
}

QString ImportFolder() {
    return qzsys::ReadSetting(QStringLiteral("Folders"), QStringLiteral("ImportFolder"),
                              QDir::homePath() + QStringLiteral("/Norbik"));
}

void DialogSeam::setTestMode(bool on) {
    state().testMode = on;
}
bool DialogSeam::testMode() {
    return state().testMode;
}
void DialogSeam::queueFile(const QString& path) {
    queue({seam::Answer::File, path, 0, {}});
}
void DialogSeam::queueFolder(const QString& path) {
    queue({seam::Answer::Folder, path, 0, {}});
}
void DialogSeam::queueColor(Long bgr) {
    queue({seam::Answer::Color, {}, bgr, {}});
}
void DialogSeam::queueFont(const QFont& font) {
    queue({seam::Answer::Font, {}, 0, font});
}
void DialogSeam::queuePrinter(const QString& name) {
    queue({seam::Answer::Printer, name, 0, {}});
}
void DialogSeam::queueCancel() {
    queue({seam::Answer::Cancel, {}, 0, {}});
}
int DialogSeam::pendingAnswers() {
    return static_cast<int>(state().answers.size());
}
QList<DialogRequest> DialogSeam::requests() {
    return state().requests;
}
QList<DialogRequest> DialogSeam::takeRequests() {
    QList<DialogRequest> r;
    r.swap(state().requests);
    return r;
}
void DialogSeam::clear() {
    state().answers.clear();
    state().requests.clear();
}
void DialogSeam::setUnexpectedHandler(std::function<void(const QString&)> handler) {
    state().unexpected = std::move(handler);
}

}  // namespace QZCMDDLG_MOD
