// WDJFORM16 ("Generación de Archivos"): the modal panel in which the folder for a submission
// file is chosen among the mounted volumes and their folders, starting at the import folder.
#pragma once

#include <QStringList>

#include "frame/forms/QzForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStorageInfo;

class WDJFORM16 : public QzForm {
    Q_OBJECT
public:
    WDJFORM16();

    // Display entry: waits; frAV15Rutaca comes back as the chosen folder, "" when cancelled.
    // The title comes back unchanged; the folder handed in is not used.
    static Integer QZObjDsp(const QString& frAV31Lbltit, QString& frAV15Rutaca);

    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 5370, 6750); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    QzMenuKind menuKind() const override { return QzMenuKind::Default; }
    void qz_Init_all() override;
    void startRoutine() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseVolume(int index);
    // "Libres" and the volume's free megabytes; the free bytes, 0 when unreadable.
    qint64 showFreeSpace(const QStorageInfo& volume);
    void openFolder(int row);
    void listFolder(const QString& path);
    void showNewFolder(bool open);
    void createFolder();
    void generate();
    void cancel();

    QString title_;
    QString folderPath_;
    bool chosen_ = false;
    QStringList volumeKeys_;
    QStringList folderKeys_;

    QLabel* Lbltitulo = nullptr;
    QComboBox* cmbQZVDriveletter = nullptr;
    QLabel* Lblespaciolibre = nullptr;
    QListWidget* lstQZVFoldername = nullptr;
    QPushButton* Btn_nada = nullptr;
    QLineEdit* edtQZVNewfoldername = nullptr;
    QPushButton* Btn_createfolder = nullptr;
    QPushButton* Btn_cancelfolder = nullptr;
    QPlainTextEdit* edtQZVRutacarpeta = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_newfolder = nullptr;
    QPushButton* Btn_cancel = nullptr;
};
