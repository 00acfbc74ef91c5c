/*
 * A modal chooser for the folder a submission file is written to: the caller passes a title and a
 * folder path, which comes back as the chosen folder or empty. The volume box and the folder list
 * both set folderPath_, and listFolder refills the list and the shown path from it. folderKeys_
 * holds each list row's full path at the row's index, and volumeKeys_ does the same for the volume
 * box. A small panel over the list creates a subfolder of the listed folder while the other
 * controls are disabled. Generar unloads with chosen_ set, and onUnload clears the path on any
 * other way out.
 */
#include "generation/WDJFORM16.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStorageInfo>

#include "platform/forms/Place.h"
#include "platform/forms/TextFit.h"
#include "platform/system/FontMap.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace {

// Kept and shown as the path when the chosen volume reports no free space; generate and
// createFolder both refuse it.
const QString kInvalid = QStringLiteral("Ruta no válida");

// Adds a '/' only when one is missing: "a/b" gives "a/b/", while "a/b/" stays as it is.
QString withSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

// A volume root keeps its "/" so that the path handed back reads as a root.
QString asListed(const QString& path) {
    // Other folders come back without a trailing '/', so a folder opened from the list is handed
    // back without one.
    const QString clean = QDir::cleanPath(path);
    return QStorageInfo(clean).rootPath() == clean ? withSlash(clean) : clean;
}

}  // namespace

// The new-folder panel, Btn_nada with its edit and two buttons, is placed inside the folder list's
// area, which is why showNewFolder raises it.
WDJFORM16::WDJFORM16() : QzForm(QStringLiteral("WDJFORM16")) {
    setWindowTitle(QStringLiteral("Generación de Archivos"));
    auto* lbl7 = qzui::place<QLabel>(this, QStringLiteral("lbl7"), 495, 210, 3960, 285);
    lbl7->setText(QStringLiteral("Generacion de DDJJ Norbik - KTV"));
    lbl7->setFont(qzsys::mappedFont(QStringLiteral("Arial"), 12, true, false, true));
    Lbltitulo = qzui::place<QLabel>(this, QStringLiteral("Lbltitulo"), 105, 675, 4635, 225);
    Lbltitulo->setFont(qzsys::mappedFont(QStringLiteral("Arial"), 9, true));
    const QFont fixed = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    cmbQZVDriveletter =
        qzui::place<QComboBox>(this, QStringLiteral("cmbQZVDriveletter"), 105, 975, 2850, 315);
    cmbQZVDriveletter->setFont(fixed);
    Lblespaciolibre = qzui::place<QLabel>(this, QStringLiteral("Lblespaciolibre"), 3015, 1050, 2250, 195);
    Lblespaciolibre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lblespaciolibre->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    lstQZVFoldername =
        qzui::place<QListWidget>(this, QStringLiteral("lstQZVFoldername"), 105, 1335, 4950, 3885);
    lstQZVFoldername->setFont(fixed);
    Btn_nada = qzui::place<QPushButton>(this, QStringLiteral("Btn_nada"), 780, 2430, 3480, 1395);
    Btn_nada->setText(QStringLiteral("Nombre de Carpeta") + QStringLiteral("\r\n").repeated(6));
    edtQZVNewfoldername =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVNewfoldername"), 870, 2940, 3300, 315);
    // A folder name cannot be typed longer than 30 characters.
    edtQZVNewfoldername->setMaxLength(30);
    edtQZVNewfoldername->setFont(fixed);
    Btn_createfolder =
        qzui::place<QPushButton>(this, QStringLiteral("Btn_createfolder"), 1005, 3405, 1335, 345);
    Btn_createfolder->setText(QStringLiteral("Crear"));
    Btn_cancelfolder =
        qzui::place<QPushButton>(this, QStringLiteral("Btn_cancelfolder"), 2760, 3405, 1335, 345);
    Btn_cancelfolder->setText(QStringLiteral("Cancelar"));
    edtQZVRutacarpeta =
        qzui::place<QPlainTextEdit>(this, QStringLiteral("edtQZVRutacarpeta"), 105, 5475, 4950, 690);
    edtQZVRutacarpeta->setReadOnly(true);
    edtQZVRutacarpeta->setFont(fixed);
    Btn_enter = qzui::place<QPushButton>(this, QStringLiteral("Btn_enter"), 90, 6375, 1170, 345);
    Btn_enter->setText(QStringLiteral("Generar"));
    Btn_newfolder = qzui::place<QPushButton>(this, QStringLiteral("Btn_newfolder"), 1365, 6375, 1170, 345);
    Btn_newfolder->setText(QStringLiteral("Crear Carpeta"));
    Btn_cancel = qzui::place<QPushButton>(this, QStringLiteral("Btn_cancel"), 3930, 6375, 1170, 345);
    Btn_cancel->setText(QStringLiteral("Cancelar"));
    // Escape presses Cancelar: a dismissed chooser never hands a folder back.
    setCancelButton(Btn_cancel);

    // activated fires only on a user's choice, so clearing the selection in startRoutine opens no
    // volume.
    connect(cmbQZVDriveletter, &QComboBox::activated, this, &WDJFORM16::chooseVolume);
    // A single click opens the clicked folder; the row indexes folderKeys_.
    connect(lstQZVFoldername, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openFolder(lstQZVFoldername->row(item)); });
    // Lets eventFilter see the double clicks that land on the list.
    lstQZVFoldername->viewport()->installEventFilter(this);
    connect(Btn_enter, &QPushButton::clicked, this, &WDJFORM16::generate);
    connect(Btn_cancel, &QPushButton::clicked, this, &WDJFORM16::cancel);
    connect(Btn_newfolder, &QPushButton::clicked, this, [this] { showNewFolder(true); });
    connect(Btn_createfolder, &QPushButton::clicked, this, &WDJFORM16::createFolder);
    connect(Btn_cancelfolder, &QPushButton::clicked, this, [this] { showNewFolder(false); });

    addMenuCommand(QStringLiteral("Cancelar"), QStringLiteral("Cerrar"), [this] { cancel(); });
    addMenuCommand(QStringLiteral("Crear Carpeta"), QStringLiteral("New_Folder"),
                   [this] { showNewFolder(true); });
    addMenuCommand(QStringLiteral("Nada"), QStringLiteral("Nada"), [] {});
    addMenuCommand(QStringLiteral("Crear"), QStringLiteral("Crear"), [this] { createFolder(); });
    addMenuCommand(QStringLiteral("Cancelar"), QStringLiteral("CancelaCrear"),
                   [this] { showNewFolder(false); });
}

// Shows the one form instance and waits: the title only goes in, while the folder path goes in and
// is expected back in frAV15Rutaca.
Integer WDJFORM16::QZObjDsp(const QString& frAV31Lbltit, QString& frAV15Rutaca) {
    auto& f = instance<WDJFORM16>();
    return f.displayWaiting({QzParam::in(f.title_, frAV31Lbltit), QzParam(f.folderPath_, frAV15Rutaca)});
}

// Resets the state between displays; with chosen_ false, any close other than Generar clears the
// path.
void WDJFORM16::qz_Init_all() {
    title_.clear();
    folderPath_.clear();
    chosen_ = false;
    volumeKeys_.clear();
    folderKeys_.clear();
}

void WDJFORM16::startRoutine() {
    Lbltitulo->setText(title_);
    showNewFolder(false);
    cmbQZVDriveletter->clear();
    // A volume's path can be far longer than a drive letter: the box keeps its width beside the
    // free space, and shows a long entry shortened in its middle, whole as the entry's tip.
    const QFontMetrics metrics(cmbQZVDriveletter->font());
    const int room = qzui::comboTextRoom(cmbQZVDriveletter);
    // Only valid volumes are listed, and each root path goes to volumeKeys_ at its combo entry's
    // index; a volume that is not ready shows its root path alone.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid()) continue;
        volumeKeys_ << v.rootPath();
        const QString entry = v.isReady() ? v.rootPath() + u' ' + v.name() : v.rootPath();
        cmbQZVDriveletter->addItem(metrics.elidedText(entry, Qt::ElideMiddle, room));
        cmbQZVDriveletter->setItemData(cmbQZVDriveletter->count() - 1, entry, Qt::ToolTipRole);
    }
    // No volume starts selected.
    cmbQZVDriveletter->setCurrentIndex(-1);
    // The default folder is made when missing, so that a first generation has a place to go.
    const QString start = QZCMDDLG_MOD::ImportFolder();
    QDir().mkpath(start);
    // Held with a trailing '/', like a volume root chosen in the box.
    folderPath_ = withSlash(QDir::cleanPath(start));
    // The folder belongs to no entry of the list, which starts with none chosen; its volume's
    // free space shows all the same.
    showFreeSpace(QStorageInfo(start));
    listFolder(folderPath_);
}

bool WDJFORM16::eventFilter(QObject* watched, QEvent* event) {
    // The first click of a double click opened its folder already, and the second lands on the
    // list that took its place: it opens nothing more.
    if (watched == lstQZVFoldername->viewport() && event->type() == QEvent::MouseButtonDblClick) return true;
    return QzForm::eventFilter(watched, event);
}

// Shows the bytes available, clamped at 0 and taken as 0 for a volume that is not ready, in MB
// with two decimals: 1572864 bytes give 1.5 MB. The byte count is returned so chooseVolume can
// refuse an empty volume.
qint64 WDJFORM16::showFreeSpace(const QStorageInfo& volume) {
    const qint64 free = volume.isReady() ? std::max<qint64>(0, volume.bytesAvailable()) : 0;
    const Currency mb = qz_stdfu_mod::RoundTo(Currency(free) / int64_t(1048576), 2);
    Lblespaciolibre->setText(QStringLiteral("Libres ") + qz_stdfu_mod::NumToStr(mb, 10, 2).trimmed() +
                             QStringLiteral(" MB"));
    return free;
}

void WDJFORM16::onUnload() {
    // Runs on every unload; only generate sets chosen_, so any other close hands back an empty
    // path.
    if (!chosen_) folderPath_.clear();
}

void WDJFORM16::chooseVolume(int index) {
    if (index < 0 || index >= volumeKeys_.size()) return;
    const qint64 free = showFreeSpace(QStorageInfo(volumeKeys_[index]));
    // Zero covers a full volume and a volume that is not ready alike.
    if (free == 0) {
        folderPath_ = kInvalid;
        folderKeys_.clear();
        lstQZVFoldername->clear();
        edtQZVRutacarpeta->setPlainText(folderPath_);
        return;
    }
    folderPath_ = withSlash(volumeKeys_[index]);
    listFolder(folderPath_);
}

void WDJFORM16::openFolder(int row) {
    // A row outside folderKeys_ opens nothing.
    if (row < 0 || row >= folderKeys_.size()) return;
    folderPath_ = folderKeys_[row];
    listFolder(folderPath_);
}

void WDJFORM16::listFolder(const QString& path) {
    // Shows folderPath_, which every caller also passes as path.
    edtQZVRutacarpeta->setPlainText(folderPath_);
    lstQZVFoldername->clear();
    folderKeys_.clear();
    const QDir dir(path);
    // A folder that no longer exists leaves the list empty.
    if (!dir.exists()) return;
    // Adds a ".." row except at a volume root; when present it is always row 0, which keeps
    // folderKeys_ aligned with the rows.
    if (!dir.isRoot() && QStorageInfo(dir).rootPath() != QDir::cleanPath(dir.absolutePath())) {
        folderKeys_ << asListed(QFileInfo(QDir::cleanPath(dir.absolutePath())).path());
        lstQZVFoldername->addItem(QStringLiteral(".."));
    }
    // Hidden folders are left out; names in order.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        folderKeys_ << asListed(sub.absoluteFilePath());
        lstQZVFoldername->addItem(sub.fileName());
    }
}

// While the panel is open, the volume box, the list, Generar and Crear Carpeta are disabled;
// closing it clears the typed name.
void WDJFORM16::showNewFolder(bool open) {
    for (QWidget* w : {static_cast<QWidget*>(Btn_nada), static_cast<QWidget*>(edtQZVNewfoldername),
                       static_cast<QWidget*>(Btn_createfolder), static_cast<QWidget*>(Btn_cancelfolder)})
        w->setVisible(open);
    Btn_nada->raise();
    edtQZVNewfoldername->raise();
    Btn_createfolder->raise();
    Btn_cancelfolder->raise();
    for (QWidget* w : {static_cast<QWidget*>(cmbQZVDriveletter), static_cast<QWidget*>(lstQZVFoldername),
                       static_cast<QWidget*>(Btn_enter), static_cast<QWidget*>(Btn_newfolder)})
        w->setEnabled(!open);
    if (open) {
        edtQZVNewfoldername->setFocus();
        edtQZVNewfoldername->selectAll();
    } else {
        edtQZVNewfoldername->clear();
    }
}

void WDJFORM16::createFolder() {
    // Trailing blanks are dropped before the name is checked.
    const QString name = qz_strf_mod::RTrim(edtQZVNewfoldername->text());
    // One folder inside the listed one: a name that would reach elsewhere creates nothing.
    const bool plain = !name.isEmpty() && !name.contains(u'/') && name != QStringLiteral(".") &&
                       name != QStringLiteral("..") && folderPath_ != kInvalid;
    // The list is refreshed either way, so the new folder shows only if mkdir made it.
    if (plain) QDir(folderPath_).mkdir(name);
    showNewFolder(false);
    listFolder(folderPath_);
}

void WDJFORM16::generate() {
    // The invalid-path text keeps the chooser open.
    if (folderPath_.trimmed() == kInvalid) return;
    chosen_ = true;
    // chosen_ is set before unloading so that onUnload keeps the path.
    UnloadForm();
}

void WDJFORM16::cancel() {
    chosen_ = false;
    // The path is cleared both here and by onUnload, so a cancelled chooser hands back an empty
    // path.
    folderPath_.clear();
    edtQZVRutacarpeta->clear();
    UnloadForm();
}

void WDJFORM16::QZMoveMnu(Integer Index) {
    // Only menu index 7 generates; any other index does nothing.
    if (Index == 7) generate();
}

void WDJFORM16::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // Enter generates; the cell value is not used.
    generate();
}
