/*
 * Prints the listing of a monthly return's loaded detail for one taxpayer, year, month and
 * sequence: retentions, perceptions, bank collections, previous balances and law deductions.
 * Execute builds a Listing, and its run asks for the destination, opens the AGENTES and IBCBU
 * lookups and the report job, then lists the sections one after another. For each table, section
 * queries the rows, turns each into cells through the section's own Line function and draws a
 * heading, the rows and the section's totals. Every block first calls room, which starts a new
 * page when the block would pass pageLines_. y_ is the vertical position every drawing step
 * shares, and counts and amounts also add into overall totals printed after the last section.
 */
#include "printing/RPERCEP_MOD.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "printing/BlockPen.h"
#include "printing/FormWording.h"
#include "printing/ReportJob.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "runtime/qz_askm_mod.h"
#include "runtime/qzdtfun_mod.h"

namespace RPERCEP_MOD {

namespace {

using form_wording::printed;
using form_wording::upper;
using printing::BlockPen;
using printing::FreeLeft;
using printing::FreeRight;
using QZ_RPRIN_MOD::Qz_RView;
using qzdb::Value;

// Title is both the caption of the destination dialog and the document name sent to the view when
// the output is not a file.
const QString Title = QStringLiteral("Percepciones");
const QString Courier = QStringLiteral("Courier New");
const QString Sans = QStringLiteral("MS Sans Serif");

// Every rule, box and band runs from x 0 to this right end.
constexpr Long PageRight = 734;
constexpr Long LineHeight = 15;
// Each page's first block starts here, just below the header box, which ends at 68.
constexpr Long PageHeaderHeight = 69;
// Each row takes 17 units, while its text boxes are 14 high.
constexpr Long RowHeight = 17;
// The overall totals band is drawn one unit lower than a section's band (dy 1), so it takes more
// height than the sections' 24 to 32.
constexpr Long OverallTotalHeight = 27;

// The pictures shared with the return form are bound to form_wording's constants; the five after
// them are built here from their qzfield descriptions.
const QString& AmountPicture = form_wording::DeductionsPicture;
const QString& CountPicture = form_wording::DoorPicture;
const QString& NumberPicture = form_wording::YearPicture;  // line numbers, years
const QString& DigitPicture = form_wording::DigitPicture;
const QString& PagePicture = form_wording::CodePicture;
const QString CertificatePicture = qzfield::bigNumber(10).picture;
const QString InvoicePicture = qzfield::number(8).picture;
const QString ServicePicture = qzfield::bigNumber(12).picture;
const QString PercentPicture = qzfield::amount(6).picture;
const QString MonthPicture = qzfield::month().picture;

// number takes a double, so Integer and Long values such as the month, the page and the counts
// convert to it implicitly.
QString number(double value, const QString& picture) {
    return printed(value, picture);
}
// Row dates use the default date picture, while the footer's run date uses the short one.
QString rowDate(const Date& d) {
    return qzdtfun_mod::FormatDate(d, qzfield::DefaultDatePicture);
}

// A caption of the layout; its top and bottom default to those of its row of captions.
struct Caption {
    const char* text;
    Long L, R;
    // -1 means the caption has no value of its own; drawHeading then uses the layout's headingsT
    // or headingsB. Worked case: "Periodo Anterior" keeps its own 34 to 46, while its row's
    // captions take 36 to 48.
    Long T = -1, B = -1;
};

// Holds everything section needs for one table. table and order are pasted into the SQL text.
// drawHeading draws the title, the rules (y offsets of full-width lines) and the headings in a
// block headingHeight high, and drawTotals draws the two labels in a band totalHeight high.
struct SectionLayout {
    const char* table;
    const char* order;  // the line number breaks ties, so every run lists the same order
    Caption title;
    Long headingHeight;
    QList<Long> rules;
    Long headingsT, headingsB;
    QList<Caption> headings;
    Long totalHeight;
    Caption countLabel, amountLabel;
};

// Every section shares this caption; its column matches the 0 to 27 box where drawRow prints the
// line number.
const Caption LineHeading{"Línea", 0, 33};

// The x positions of the headings are set to stand above the cells that the matching Line function
// builds, so moving a column means changing both places.
const SectionLayout Retentions{"IBDJRETEN",
                               "DJRETFec, DJRETNro",
                               {"Retenciones", 321, 422, 5, 24},
                               56,
                               {53},
                               36,
                               48,
                               {LineHeading,
                                {"Agente", 40, 80},
                                {"CUIT Agente", 114, 187},
                                {"Nro Constancia", 209, 296},
                                {"Fecha", 317, 352},
                                {"Importe", 391, 433}},
                               26,
                               {"Cantidad Retenciones:", 2, 131},
                               {"Importe Retenciones:", 265, 386}};

const SectionLayout Perceptions{"IBDJPERCEP",
                                "DJPERFecha, DJPERNro",
                                {"Percepciones", 317, 425, 4, 23},
                                55,
                                {52},
                                36,
                                48,
                                {LineHeading,
                                 {"Agente", 40, 80},
                                 {"CUIT Agente", 114, 187},
                                 {"Tipo", 204, 229},
                                 {"Nro Constancia", 235, 322},
                                 {"Nro Factura", 349, 416},
                                 {"Nro Servicio", 459, 529},
                                 {"Fecha", 562, 597},
                                 {"Importe", 632, 674}},
                                26,
                                {"Cantidad Percepciones:", 2, 137},
                                {"Importe Percepciones:", 265, 392}};

const SectionLayout BankCollections{"IBDJBANCA",
                                    "DJBANFec, DJBANNro",
                                    {"Bancarizaciones", 305, 437, 5, 24},
                                    56,
                                    {53},
                                    37,
                                    49,
                                    {LineHeading,
                                     {"Agente", 40, 80},
                                     {"CUIT Agente", 114, 187},
                                     {"CBU", 210, 235},
                                     {"Fecha", 382, 417},
                                     {"Importe", 457, 499}},
                                    26,
                                    {"Cantidad Bancarizaciones:", 2, 153},
                                    {"Importe Bancarizaciones:", 249, 392}};

// Previous balances are listed by description and then by number, not by date.
const SectionLayout PreviousBalances{"IBSALDO",
                                     "IbSaldoDesc, IbSaldoNro",
                                     {"Saldo Anterior", 309, 424, 6, 25},
                                     55,
                                     {52},
                                     36,
                                     48,
                                     {LineHeading,
                                      {"Descripción", 40, 107},
                                      {"Importe Saldo", 457, 535},
                                      {"Periodo Anterior", 560, 651, 34, 46}},
                                     24,
                                     {"Cantidad Saldo Anteriores:", 2, 153},
                                     {"Importe Saldo Anteriores:", 249, 392}};

// The law deductions have two rules, one at the very top of the heading block and one under its
// captions.
const SectionLayout LawDeductions{
    "IBDESGRA",
    "IbDesgraNro",
    {"Desgravaciones", 302, 430, 12, 31},
    60,
    {0, 58},
    42,
    54,
    {LineHeading, {"Porcentaje", 40, 101}, {"Ley", 115, 135}, {"Importe", 457, 499}},
    32,
    {"Cantidad Desgravaciones:", 2, 151},
    {"Importe Desgravaciones:", 249, 390}};

// One value of a row: a figure or text in Courier, or a separator ("/", "-") in bold sans.
struct Cell {
    // A cell's box is given only in x; drawRow supplies the row's y.
    QString text;
    Long L, R;
    Long align;
    bool separator = false;
};
// With the Free alignments the text may run past its box instead of being clipped to it.
Cell leftCell(const QString& text, Long L, Long R) {
    return {text, L, R, FreeLeft};
}
Cell rightCell(const QString& text, Long L, Long R) {
    return {text, L, R, FreeRight};
}
// A separator is drawn in a second pass, in bold sans.
Cell separator(const char* text, Long L, Long R) {
    return {QString::fromLatin1(text), L, R, FreeLeft, true};
}

// One printed row and what it adds to the totals.
struct Line {
    QList<Cell> cells;
    Currency amount;
    bool inTotals = true;  // a compensated previous balance is listed and counted, not summed
};

// One row of a section's query; a Null field reads as its type's empty value.
class QueryRow {
public:
    // Only a reference is kept, so the row reads whatever record the query is on. It is valid only
    // during the lineOf call, before MoveNext.
    explicit QueryRow(const qzdb::QueryResult& q) : q_(q) {}
    Value field(const char* name) const { return q_.Field(QString::fromLatin1(name)); }
    Currency money(const char* name) const { return field(name).toCurrency(); }
    // Integer fields are read as 64-bit values and turned into double for number's picture
    // formatting.
    double whole(const char* name) const { return double(field(name).toInt64()); }
    Date date(const char* name) const { return field(name).toDate(); }
    QString text(const char* name) const { return field(name).toText(); }

private:
    const qzdb::QueryResult& q_;
};

class Listing {
public:
    // The constructor only stores the return's key; the tables and the report job are opened in
    // run.
    Listing(const Currency& cuit, const QString& name, Integer year, Integer month, Integer sequence)
        : cuit_(cuit), name_(name), year_(year), month_(month), sequence_(sequence) {}
    void run();

private:
    bool chooseDestination();
    bool setUp();
    void openTables();
    void room(Long height);
    void drawPageHeader();
    void drawFooter(Long top);
    void section(const SectionLayout& layout, const std::function<Line(const QueryRow&)>& lineOf);
    void drawHeading(const SectionLayout& layout);
    void drawRow(Integer lineNumber, const QList<Cell>& cells);
    void drawTotals(Long height, Long dy, const Caption& countLabel, const Caption& amountLabel, Long count,
                    const Currency& total);
    void end();

    // The agent's CUIT, 0 when the code is not in AGENTES.
    Currency agentCuit(const QString& code);
    // The bank of one of the taxpayer's accounts; none when the account is not in IBCBU.
    std::optional<QString> bankOf(const QString& account);
    Line retention(const QueryRow& r);
    Line perception(const QueryRow& r);
    Line bankCollection(const QueryRow& r);
    Line previousBalance(const QueryRow& r);
    Line lawDeduction(const QueryRow& r);

    Currency cuit_;
    QString name_;
    Integer year_, month_, sequence_;

    // output_ is the code chosen in the dialog. Any code other than "SCR" or "PRN" sends the
    // listing to fileName_.
    QString output_;
    QString fileName_;
    // The two lookups write their results into the bound members AGCuit and bankCode_, which hold
    // the outcome of the latest seekEqual.
    qzproc::ProcTable agentes_, ibcbu_;
    Currency AGCuit;
    QString bankCode_;
    // What was looked up already: a return's rows name few agents and accounts, each looked up
    // once per listing rather than once per row.
    QHash<QString, Currency> agentCuits_;
    QHash<QString, std::optional<QString>> banks_;
    // pageLines_ is the lowest y a block may reach on a page. y_ is the top of the next block,
    // measured from the top of the page.
    Long pageLines_ = 0;
    Long y_ = 0;
    // firstPage_ makes the first call to room open a page, whatever y_ holds.
    bool firstPage_ = true;
    // page_ counts the pages opened so far; the footer prints it for the page it closes.
    Long page_ = 0;
    // Every listed row is counted here, including those left out of the amounts.
    Long overallCount_ = 0;
    Currency overallTotal_;
    Date runDate_;
};

// Returns false when either the destination dialog or the file dialog is cancelled. On success it
// leaves the hourglass pointer on.
bool Listing::chooseDestination() {
    qzui::SetScreenMousePointer(Qz_MousePointer);
    QStringList labels{QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo")};
    QStringList values{QStringLiteral("N")};
    Integer cancelled = 0;
    qz_askm_mod::AskParameters(1, Title, {2}, {1}, labels, values, {QStringLiteral("!")}, {1}, cancelled);
    // A nonzero cancelled means the user left the dialog; nothing is opened then.
    if (cancelled != 0) return false;
    output_ = values.value(0);
    if (output_ != u"SCR" && output_ != u"PRN") {
        // A file goes where the user says, never beside whatever folder the program started in.
        Integer ret = 0;
        QZCMDDLG_MOD::NewFile(fileName_, QZCMDDLG_MOD::ImportFolder(), QStringLiteral("Percepciones.pdf"),
                              QStringLiteral("pdf"), Title, ret);
        // Only a return code of 1 accepts the chosen file.
        if (ret != 1) return false;
    }
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    return true;
}

// Binds each lookup's output field to a member before opening it: AGENTES by index IAGENTES fills
// AGCuit, and IBCBU by IIBCBU fills bankCode_ from AGAgente.
void Listing::openTables() {
    using qzproc::ReadOnly;
    agentes_.reset();
    agentes_.bind(QStringLiteral("AGCuit"), &AGCuit);
    agentes_.open(*Qz_db, QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"), ReadOnly);
    ibcbu_.reset();
    ibcbu_.bind(QStringLiteral("AGAgente"), &bankCode_);
    ibcbu_.open(*Qz_db, QStringLiteral("IBCBU"), QStringLiteral("IIBCBU"), ReadOnly);
}

bool Listing::setUp() {
    openTables();
    const Long py = printing::openJob(output_, 5, 20160, 12240);  // legal, 8.5 x 14 inches
    // A result of 0 from QZSetDocName ends the run. When destinationOf gives 2, the document is
    // named after the chosen file; otherwise it is named after Title.
    if (Qz_RView.QZSetDocName(printing::destinationOf(output_) == 2 ? fileName_ : Title) == 0) return false;
    // Worked case: a height py of 1000 is under 72 × 15 = 1080, so the limit becomes 1000 - 45 =
    // 955. Any py of 1080 or more gives 69 × 15 = 1035.
    pageLines_ = py < 72 * LineHeight ? py - 3 * LineHeight : 69 * LineHeight;
    Qz_RView.PageLines = pageLines_;
    Qz_RView.LineHeight = LineHeight;
    Qz_RView.Output = output_;
    // Placing y_ past the limit agrees with firstPage_: the first block opens page 1.
    y_ = pageLines_ + 3;
    firstPage_ = true;
    runDate_ = Date::today();
    return true;
}

// Worked case: with a limit of 1035 and y_ at 1030, a 17-high row does not fit (1047 > 1035), so
// the page is closed and the row goes at 69 on the next page.
void Listing::room(Long height) {
    if (!firstPage_ && y_ + height <= pageLines_) return;
    firstPage_ = false;
    // No footer is drawn before page 1. A page that stopped short gets its footer at the limit +
    // 1; a page whose y_ has reached the limit gets it at y_.
    if (page_ > 0) drawFooter(y_ < pageLines_ ? pageLines_ + 1 : y_);
    Qz_RView.QZNewPage();
    ++page_;
    // The attributes are reset on every page before the header draws.
    printing::resetAttributes(Qz_RView);
    drawPageHeader();
    y_ = PageHeaderHeight;
}

void Listing::drawPageHeader() {
    BlockPen p(Qz_RView, 0, 0);
    p.font(Sans, 12, true, true);
    p.text(QStringLiteral("Listado de Cargas"), 298, 7, 444, 26, FreeLeft);
    Qz_RView.QzDrawRect(0, 33, PageRight, 68, 1, 0, 0, 0, 1, 255, 255, 255);
    p.font(Sans, 8, true);
    p.text(QStringLiteral("Contribuyente:"), 18, 44, 100, 56, FreeLeft);
    p.text(QStringLiteral("Periodo:"), 563, 44, 610, 56, FreeLeft);
    p.text(QStringLiteral("/"), 628, 44, 634, 56, FreeLeft);
    p.text(QStringLiteral("Sec.:"), 677, 44, 707, 56, FreeLeft);
    p.font(Courier, 9);
    p.text(printed(cuit_, form_wording::CuitPicture), 104, 43, 194, 57, FreeRight);
    p.text(upper(name_), 199, 43, 548, 57, FreeLeft);
    p.text(number(month_, MonthPicture), 612, 43, 625, 57, FreeRight);
    p.text(number(year_, NumberPicture), 637, 43, 664, 57, FreeRight);
    p.text(number(sequence_, DigitPicture), 710, 43, 716, 57, FreeRight);
}

// Draws a rule with the run date and page_ under it. It is called before page_ grows, so the
// footer shows the number of the page it closes.
void Listing::drawFooter(Long top) {
    BlockPen p(Qz_RView, 0, top);
    p.rule(0, 1, PageRight, 1);
    p.font(Sans, 8, true, false, true);
    p.text(QStringLiteral("Impuesto Ingresos Brutos"), 2, 6, 151, 18, FreeLeft);
    p.font(Sans, 8, true);
    p.text(QStringLiteral("Fecha:"), 480, 6, 519, 18, FreeLeft);
    p.text(QStringLiteral("Página:"), 623, 6, 666, 18, FreeLeft);
    p.font(Courier, 8);
    p.text(qzdtfun_mod::FormatDate(runDate_, qzfield::ShortDatePicture), 524, 5, 579, 18, FreeLeft);
    p.text(number(page_, PagePicture), 678, 5, 719, 18, FreeRight);
}

void Listing::drawHeading(const SectionLayout& s) {
    // room is asked only for the heading's height; the first row then asks again for its own.
    room(s.headingHeight);
    BlockPen p(Qz_RView, 0, y_);
    p.font(Sans, 12, true, true);
    p.text(QString::fromUtf8(s.title.text), s.title.L, s.title.T, s.title.R, s.title.B, FreeLeft);
    for (Long at : s.rules) p.rule(0, at, PageRight, at);
    p.font(Sans, 8, true);
    for (const Caption& h : s.headings)
        p.text(QString::fromUtf8(h.text), h.L, h.T < 0 ? s.headingsT : h.T, h.R, h.B < 0 ? s.headingsB : h.B,
               FreeLeft);
    y_ += s.headingHeight;
}

// Draws all the Courier figures first and the separators after, so the font changes only twice per
// row.
void Listing::drawRow(Integer lineNumber, const QList<Cell>& cells) {
    room(RowHeight);
    BlockPen p(Qz_RView, 0, y_);
    p.font(Courier, 9);
    p.text(number(lineNumber, NumberPicture), 0, 0, 27, 14, FreeRight);
    for (const Cell& c : cells) {
        if (c.separator) continue;
        p.text(c.text, c.L, 0, c.R, 14, c.align);
    }
    p.font(Sans, 8, true);
    for (const Cell& c : cells)
        if (c.separator) p.text(c.text, c.L, 1, c.R, 13, c.align);
    y_ += RowHeight;
}

void Listing::drawTotals(Long height, Long dy, const Caption& countLabel, const Caption& amountLabel,
                         Long count, const Currency& total) {
    // The band stays on the page where room puts it, after the rows it sums.
    room(height);
    // The overall total's band is the sections' one moved down by a unit.
    BlockPen p(Qz_RView, 0, y_ + dy);
    p.rule(0, 0, PageRight, 0);
    p.font(Sans, 8, true);
    p.text(QString::fromUtf8(countLabel.text), countLabel.L, 6, countLabel.R, 18, FreeLeft);
    p.text(QString::fromUtf8(amountLabel.text), amountLabel.L, 6, amountLabel.R, 18, FreeLeft);
    p.font(Courier, 9);
    p.text(number(count, CountPicture), 158, 5, 192, 19, FreeRight);
    p.text(printed(total, AmountPicture), 391, 5, 460, 19, FreeRight);
    y_ += height;
}

// The return's key goes in as bound parameters. The table and order come from the constant layouts
// and are pasted into the text.
void Listing::section(const SectionLayout& s, const std::function<Line(const QueryRow&)>& lineOf) {
    const QString sql = QStringLiteral(
                            "SELECT * FROM %1 WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND "
                            "DJMSec = ? ORDER BY %2")
                            .arg(QString::fromLatin1(s.table), QString::fromLatin1(s.order));
    const auto q =
        Qz_db->Select(sql, {Value(cuit_), Value(int(year_)), Value(int(month_)), Value(int(sequence_))});
    Integer lineNumber = 0;
    Long count = 0;
    Currency total;
    for (; !q->isEOF(); q->MoveNext()) {
        // lineOf runs before the heading is drawn, so its lookups happen before any drawing of the
        // section.
        const Line line = lineOf(QueryRow(*q));
        ++lineNumber;
        ++count;
        ++overallCount_;
        // A row with inTotals false adds to the counts but not to the amounts.
        if (line.inTotals) {
            total += line.amount;
            overallTotal_ += line.amount;
        }
        // The heading is drawn only with the first row, so a section with no rows prints nothing,
        // not even zero totals.
        if (count == 1) drawHeading(s);
        drawRow(lineNumber, line.cells);
    }
    if (count > 0) drawTotals(s.totalHeight, 0, s.countLabel, s.amountLabel, count, total);
}

// Each code is sought once per listing. Whatever AGCuit holds after the seek is cached under that
// code, found or not.
Currency Listing::agentCuit(const QString& code) {
    if (const auto known = agentCuits_.constFind(code); known != agentCuits_.constEnd()) return *known;
    agentes_.seekEqual({code});
    agentCuits_.insert(code, AGCuit);
    return AGCuit;
}

// The cache is keyed by account alone because the seek's other key, cuit_, is fixed for the
// listing. An account that was not found is cached too, as nullopt, so it is not sought again.
std::optional<QString> Listing::bankOf(const QString& account) {
    if (const auto known = banks_.constFind(account); known != banks_.constEnd()) return *known;
    ibcbu_.seekEqual({cuit_, account});
    // notFound equal to QzFalse means the seek found the account, so bankCode_ holds its bank.
    const std::optional<QString> bank =
        ibcbu_.notFound == QzFalse ? std::optional<QString>(bankCode_) : std::nullopt;
    banks_.insert(account, bank);
    return bank;
}

// The agent's code and CUIT, the first two values of a row of the first three sections.
QList<Cell> agentCells(const QString& code, const Currency& cuit) {
    return {leftCell(upper(code), 40, 109), rightCell(printed(cuit, form_wording::CuitPicture), 114, 204)};
}

// DJRETImp is read twice: once for its cell and once as the row's amount.
Line Listing::retention(const QueryRow& r) {
    const QString agent = r.text("DJRETAgente");
    return {agentCells(agent, agentCuit(agent))
                << QList<Cell>{rightCell(printed(r.money("DJRETNCons"), CertificatePicture), 209, 278),
                               separator("/", 280, 286),
                               rightCell(number(r.whole("DJRETACons"), NumberPicture), 285, 312),
                               leftCell(rowDate(r.date("DJRETFec")), 317, 386),
                               rightCell(printed(r.money("DJRETImp"), AmountPicture), 391, 460)},
            r.money("DJRETImp")};
}

Line Listing::perception(const QueryRow& r) {
    const QString agent = r.text("DJPERAgente");
    return {agentCells(agent, agentCuit(agent))
                << QList<Cell>{rightCell(number(r.whole("DJPERTipo"), DigitPicture), 213, 219),
                               rightCell(printed(r.money("DJPERNCons"), CertificatePicture), 235, 304),
                               separator("/", 306, 312),
                               rightCell(number(r.whole("DJPERACons"), NumberPicture), 311, 338),
                               rightCell(number(r.whole("DJPERFact1"), NumberPicture), 349, 376),
                               separator("-", 379, 383),
                               rightCell(number(r.whole("DJPERFact2"), InvoicePicture), 386, 441),
                               rightCell(printed(r.money("DJPERNServ"), ServicePicture), 453, 536),
                               leftCell(rowDate(r.date("DJPERFecha")), 545, 614),
                               rightCell(printed(r.money("DJPERImp"), AmountPicture), 619, 688)},
            r.money("DJPERImp")};
}

Line Listing::bankCollection(const QueryRow& r) {
    const QString account = r.text("CBUNro");
    // A missing account gives no bank: an empty code and the CUIT 0.
    const std::optional<QString> found = bankOf(account);
    const QString bank = found.value_or(QString());
    // The bank code taken from IBCBU is itself looked up in AGENTES, so a bank's CUIT comes from
    // the agents' table.
    const Currency bankCuit = found ? agentCuit(bank) : Currency();
    return {agentCells(bank, bankCuit)
                << QList<Cell>{leftCell(account, 210, 363), leftCell(rowDate(r.date("DJBANFec")), 382, 451),
                               rightCell(printed(r.money("DJBANImp"), AmountPicture), 457, 526)},
            r.money("DJBANImp")};
}

// Worked case: a row with IbSaldoCompensa 1 is printed and counted, but its IbSaldoImp is added to
// neither total.
Line Listing::previousBalance(const QueryRow& r) {
    return {{leftCell(upper(r.text("IbSaldoDesc")), 40, 459),
             rightCell(printed(r.money("IbSaldoImp"), AmountPicture), 465, 534),
             rightCell(number(r.whole("IbSaldoAntMes"), MonthPicture), 560, 573), separator("/", 575, 581),
             rightCell(number(r.whole("IbSaldoAntAno"), NumberPicture), 583, 610), separator("-", 615, 619),
             rightCell(number(r.whole("IbSaldoAntSec"), DigitPicture), 625, 631)},
            r.money("IbSaldoImp"),
            r.whole("IbSaldoCompensa") == 0};
}

// The percentage goes through a money picture six places wide, and its law is printed upper-cased.
Line Listing::lawDeduction(const QueryRow& r) {
    return {{rightCell(printed(r.money("IbDesgraPorc"), PercentPicture), 40, 81),
             leftCell(upper(r.text("IbDesgraLey")), 115, 254),
             rightCell(printed(r.money("IbDesgraImp"), AmountPicture), 465, 534)},
            r.money("IbDesgraImp")};
}

// The page, then the document, then the printer are closed, in that order.
void Listing::end() {
    Qz_RView.QZEndPage();
    Qz_RView.QZEndDocument();
    Qz_RView.QZEndPrinter();
}

// The sections run in this order and share y_ and the page state, so each one follows the last on
// the same page when it fits. Even with no rows at all, the overall totals band opens page 1, so
// the listing always prints one page.
void Listing::run() {
    if (!chooseDestination()) return;
    // Even when setUp fails, the job is closed and the tables that openTables opened are released.
    if (!setUp()) {
        Qz_RView.QZEndPrinter();
        qzproc::finishProcedure({&agentes_, &ibcbu_});
        return;
    }
    section(Retentions, [this](const QueryRow& r) { return retention(r); });
    section(Perceptions, [this](const QueryRow& r) { return perception(r); });
    section(BankCollections, [this](const QueryRow& r) { return bankCollection(r); });
    section(PreviousBalances, [this](const QueryRow& r) { return previousBalance(r); });
    section(LawDeductions, [this](const QueryRow& r) { return lawDeduction(r); });
    drawTotals(OverallTotalHeight, 1, {"Cantidad Total:", 2, 89}, {"Importe Total:", 313, 392}, overallCount_,
               overallTotal_);
    // The last page's footer goes at the limit + 1, wherever the overall totals ended.
    drawFooter(pageLines_ + 1);
    end();
    qzproc::finishProcedure({&agentes_, &ibcbu_});
}

}  // namespace

// Each call builds a new Listing, so the caches, counters and page state start empty for every
// listing.
void Execute(const Currency& IbCuit, const QString& name, const Integer& DJMAno, const Integer& DJMMes,
             const Integer& DJMSec) {
    Listing listing(IbCuit, name, DJMAno, DJMMes, DJMSec);
    listing.run();
}

}  // namespace RPERCEP_MOD
