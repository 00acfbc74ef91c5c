/*
 * Prints one CUIT's import error rows from the IMPORTA table. askDestination and documentName
 * gather the output and the document name. Execute then opens the table and the report engine
 * Qz_RView and walks that CUIT's rows, starting a page with drawHeader whenever the next row would
 * not fit and placing each row with drawRow.
 */
#include "deductions/workspace/RIMPORTA_MOD.h"

#include <QStringList>
#include <algorithm>

#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "runtime/qz_askm_mod.h"
#include "runtime/qz_stdfu_mod.h"

namespace RIMPORTA_MOD {

namespace {

using QZ_RPRIN_MOD::Qz_RView;

// Vertical sizes in the engine's units: a text line, one printed row, and the header's depth,
// which starts rows just under the rule drawn at 72.
constexpr Long LineHeight = 15;
constexpr Long RowHeight = 16;
constexpr Long HeaderHeight = 73;
const QString CuitPicture = qzfield::cuit().picture;
const QString NumberPicture = qzfield::number(5).picture;

// Receives the IMPORTA fields bound in Execute; each move of the table refills it.
struct Row {
    Currency IbCuit;
    Long IPTNro = 0;
    QString IPTTipo;
    Integer IPTError = 0;
    Long IPTLinea = 0;
    QString IPTDesc;
};

// Sets the engine's font by name, size, bold and underline; every other attribute is passed fixed.
void font(const QString& name, Long size, Long bold = 0, Long underline = 0) {
    Qz_RView.QZAttris(name, size, bold, 0, underline, 0, 0, 0, 0, 0, 0, 255, 255, 255);
}

void resetFont() {
    Qz_RView.QZAttris(QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void drawHeader(const Currency& cuit, const QString& today) {
    resetFont();
    Qz_RView.QzDrawLine(1, 72, 597, 72, 1, 0, 0, 0);
    font(QStringLiteral("Courier New"), 9);
    Qz_RView.QZDrawText(today, 525, 2, 580, 16, 256);
    Qz_RView.QZDrawText(qz_stdfu_mod::FormatWithPicture(cuit, CuitPicture), 35, 2, 125, 16, 258);
    font(QStringLiteral("MS Sans Serif"), 8, 1);
    Qz_RView.QZDrawText(QStringLiteral("Nro"), 3, 55, 23, 67, 256);
    Qz_RView.QZDrawText(QStringLiteral("Línea"), 49, 55, 82, 67, 256);
    Qz_RView.QZDrawText(QStringLiteral("Tipo"), 92, 55, 117, 67, 256);
    Qz_RView.QZDrawText(QStringLiteral("Error"), 128, 55, 155, 67, 256);
    Qz_RView.QZDrawText(QStringLiteral("Descripción"), 162, 55, 229, 67, 256);
    Qz_RView.QZDrawText(QStringLiteral("Fecha"), 485, 3, 520, 15, 256);
    Qz_RView.QZDrawText(QStringLiteral("Cuit"), 4, 3, 26, 15, 256);
    font(QStringLiteral("MS Sans Serif"), 12, 1, 1);
    Qz_RView.QZDrawText(QStringLiteral("Listado de Errores de Importación"), 186, 17, 459, 36, 256);
}

// Draws one row at height h: line, running number, the type in upper case, the error code and the
// description, each in its own fixed column.
void drawRow(const Row& r, Long h) {
    font(QStringLiteral("Courier New"), 9);
    const QString number = NumberPicture;
    Qz_RView.QZDrawText(qz_stdfu_mod::FormatWithPicture(double(r.IPTLinea), number), 45, h, 79, h + 14, 258);
    Qz_RView.QZDrawText(qz_stdfu_mod::FormatWithPicture(double(r.IPTNro), number), 0, h + 1, 34, h + 15, 258);
    Qz_RView.QZDrawText(r.IPTTipo.toUpper(), 94, h + 1, 114, h + 15, 256);
    Qz_RView.QZDrawText(qz_stdfu_mod::FormatWithPicture(double(r.IPTError), qzfield::count(2).picture), 135,
                        h + 1, 148, h + 15, 258);
    Qz_RView.QZDrawText(r.IPTDesc, 162, h + 1, 581, h + 15, 256);
}

// The destination's answer: "SCR", "PRN" or "FIL"; empty when cancelled.
QString askDestination() {
    QStringList labels{QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo")};
    QStringList values{QStringLiteral("N")};
    Integer cancelled = 0;
    qzproc::restoreMousePointer();
    // Asks for a single answer with default "N"; a cancel leaves cancelled non-zero and gives an
    // empty result, which ends the report.
    qz_askm_mod::AskParameters(1, QStringLiteral("Importa"), {2}, {1}, labels, values, {QStringLiteral("!")},
                               {1}, cancelled);
    if (cancelled != 0) return {};
    return values.value(0);
}

// The document's name: "Importa", or for a file the path the user chose (without ".pdf",
// which the engine adds); empty when the file dialog was cancelled.
QString documentName(const QString& output) {
    if (output != u"FIL") return QStringLiteral("Importa");
    QString chosen;
    Integer ret = 0;
    QZCMDDLG_MOD::NewFile(chosen, QZCMDDLG_MOD::ImportFolder(), QStringLiteral("Importa.pdf"),
                          QStringLiteral("pdf"), QString(), ret);
    // A cancelled dialog or a blank path gives an empty name, and Execute then stops before
    // opening anything.
    if (ret != 1 || chosen.trimmed().isEmpty()) return {};
    if (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) chosen.chop(4);
    return chosen;
}

}  // namespace

void Execute(Currency& IbCuit) {
    const QString today = Date::today().toQDate().toString(QStringLiteral("dd/MM/yy"));
    const QString output = askDestination();
    // Without a database or a destination, nothing is opened or printed.
    if (output.isEmpty() || !Qz_db) return;
    const QString name = documentName(output);
    if (name.isEmpty()) return;

    Row row;
    qzproc::ProcTable importa;
    importa.bind(QStringLiteral("IbCuit"), &row.IbCuit);
    importa.bind(QStringLiteral("IPTNro"), &row.IPTNro);
    importa.bind(QStringLiteral("IPTTipo"), &row.IPTTipo);
    importa.bind(QStringLiteral("IPTError"), &row.IPTError);
    importa.bind(QStringLiteral("IPTLinea"), &row.IPTLinea);
    importa.bind(QStringLiteral("IPTDesc"), &row.IPTDesc);
    importa.open(*Qz_db, QStringLiteral("IMPORTA"), QStringLiteral("IIMPORTA"), qzproc::ReadOnly);

    Qz_RView.Output = output;
    resetFont();
    // PRN gives 0, SCR gives 1, and anything else, that is FIL, gives 2.
    const Long destination = output == u"PRN" ? 0 : output == u"SCR" ? 1 : 2;
    Long px = 96, py = 96;
    QZ_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    Qz_RView.QZPrintInit(destination, px, py, QStringLiteral("QZPRN.INI"), QString(), QString(), 2, 1, 9,
                         16838, 11906, 0, 1, 1, 0, 1, 1);
    // A refused name shuts the engine and the table and ends without a page.
    if (Qz_RView.QZSetDocName(name) == 0) {
        Qz_RView.QZEndPrinter();
        qzproc::finishProcedure({&importa});
        return;
    }
    // The usable page depth is py as QZPrintInit leaves it, capped at 66 lines of 15 (990), less 6
    // lines (90). With py at least 990 this is 900, so rows start at 73 and a page holds 51 of
    // them, the last at 873.
    const Long pageLines = std::min(py, 66 * LineHeight) - 6 * LineHeight;
    Qz_RView.PageLines = pageLines;
    Qz_RView.LineHeight = LineHeight;
    // first forces a new page before the first row, whatever height starts at; with no rows, no
    // page is begun.
    Long height = pageLines + 3;
    bool first = true;
    // seekFrom positions at the CUIT's key, and the loop ends at the first row of another CUIT, so
    // only this CUIT's rows print.
    for (importa.seekFrom({IbCuit}); !importa.atEnd() && row.IbCuit == IbCuit; importa.moveNext()) {
        if (first || height + RowHeight > pageLines) {
            Qz_RView.QZNewPage();
            drawHeader(IbCuit, today);
            height = HeaderHeight;
            first = false;
        }
        drawRow(row, height);
        height += RowHeight;
    }
    Qz_RView.QZEndPage();
    Qz_RView.QZEndDocument();
    Qz_RView.QZEndPrinter();
    qzproc::finishProcedure({&importa});
}

}  // namespace RIMPORTA_MOD
