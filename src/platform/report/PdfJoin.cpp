/*
 * Joins the parts by reading each one's cross-reference table to cut it into whole objects, then
 * writing a single document. The first part's objects keep their numbers, each later part's
 * objects are renumbered past the highest number used so far, and every part's pages become kids
 * of one rebuilt page tree. read() gives a part's objects and its page tree, catalog and
 * information numbers; renumbered() rewrites a later part's object heads. joinPdfDocuments()
 * writes the objects, then the new tree, a fresh cross-reference table and the trailer. Parsing is
 * plain text search, so it holds only for the layout read() checks.
 */
#include "platform/report/PdfJoin.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace qzrpt {

namespace {

// One indirect object cut from the file. Its text runs from its offset up to the next object's
// offset, or up to the cross-reference table, so it may carry trailing whitespace.
struct Object {
    int number = 0;
    qsizetype offset = 0;
    QByteArray text;  // from "N 0 obj" to the end of "endobj"
};

// A part as read() leaves it. info, catalog and pages are object numbers, not offsets; kids are
// the numbers in the page tree's /Kids, in order.
struct Document {
    QByteArray header;            // "%PDF-..." and its binary comment
    std::vector<Object> objects;  // in file order
    int size = 0;                 // the trailer's /Size
    int info = 0, catalog = 0, pages = 0;
    std::vector<int> kids;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number after key ("/Root 2 0 R" gives 2 for "/Root"), from `from` on.
std::optional<int> numberAfter(const QByteArray& text, const char* key, qsizetype from = 0) {
    const qsizetype at = text.indexOf(key, from);
    if (at < 0) return std::nullopt;
    // Spaces, tabs and newlines between the key and the digits are skipped, and no digits gives
    // nullopt. With an empty key, indexOf returns `from`, so the result is the first number in
    // text; read() uses this for an object's own number.
    qsizetype i = at + qsizetype(qstrlen(key));
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return std::nullopt;
    return text.mid(start, i - start).toInt();
}

// The numbers of the references ("N 0 R") in text.
std::vector<int> references(const QByteArray& text) {
    std::vector<int> refs;
    // Each hit of " 0 R" is read backwards over digits: "5 0 R 12 0 R" gives 5, then 12. A hit
    // with no digits before it is skipped.
    for (qsizetype at = text.indexOf(" 0 R"); at >= 0; at = text.indexOf(" 0 R", at + 4)) {
        qsizetype start = at;
        while (start > 0 && isDigit(text[start - 1])) --start;
        if (start < at) refs.push_back(text.mid(start, at - start).toInt());
    }
    return refs;
}

std::optional<Document> read(const QByteArray& pdf) {
    Document doc;
    // The last startxref is used. The offset after it must lie inside the file and point at an
    // xref keyword.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const std::optional<int> xrefAt = numberAfter(pdf, "startxref", startxref);
    if (startxref < 0 || !xrefAt || *xrefAt >= pdf.size()) return std::nullopt;
    const QByteArray tail = pdf.mid(*xrefAt);
    if (!tail.startsWith("xref")) return std::nullopt;
    const std::optional<int> first = numberAfter(tail, "xref");
    // The subsection header reads "xref\n0 N"; searching from 5 skips "xref" and its line end and
    // finds the space before N. Only one subsection starting at object 0 is accepted.
    const qsizetype countAt = tail.indexOf(' ', 5);
    const int count = countAt < 0 ? 0 : numberAfter(tail, " ", countAt).value_or(0);
    if (first != 0 || count <= 0) return std::nullopt;
    // Entries of 20 bytes each start on the line after the subsection's numbers.
    const qsizetype entries = tail.indexOf('\n', countAt) + 1;
    if (entries <= 0 || entries + qsizetype(count) * 20 > tail.size()) return std::nullopt;
    // Entry 0 is the free-list head and is skipped. An entry with 'n' at byte 17 is in use, and
    // its first 10 bytes are the offset: "0000000015 00000 n \n" gives 15. Free entries give no
    // object.
    for (int n = 1; n < count; ++n) {
        const QByteArray entry = tail.mid(entries + qsizetype(n) * 20, 20);
        if (entry.at(17) != 'n') continue;
        doc.objects.push_back({n, entry.left(10).toLongLong(), {}});
    }
    // Sorting by offset lets each object's text end where the next one begins; the last one ends
    // at the table.
    std::sort(doc.objects.begin(), doc.objects.end(),
              [](const Object& a, const Object& b) { return a.offset < b.offset; });
    for (size_t i = 0; i < doc.objects.size(); ++i) {
        Object& o = doc.objects[i];
        const qsizetype end = i + 1 < doc.objects.size() ? doc.objects[i + 1].offset : *xrefAt;
        // An object at offset 0 makes the part unreadable, as do two entries sharing an offset or
        // text whose leading number differs from its entry.
        if (o.offset <= 0 || end <= o.offset) return std::nullopt;
        o.text = pdf.mid(o.offset, end - o.offset);
        if (numberAfter(o.text, "") != o.number) return std::nullopt;
    }
    if (doc.objects.empty()) return std::nullopt;
    // Everything before the first object becomes the header, so the lead's header passes through
    // unchanged.
    doc.header = pdf.left(doc.objects.front().offset);
    // With one subsection starting at 0, the count is the /Size, one more than the highest object
    // number.
    doc.size = count;
    const QByteArray trailer = tail.mid(entries + qsizetype(count) * 20);
    // Both /Info and /Root are required; a part lacking either cannot be joined.
    const auto info = numberAfter(trailer, "/Info"), root = numberAfter(trailer, "/Root");
    if (!info || !root) return std::nullopt;
    doc.info = *info;
    doc.catalog = *root;
    auto find = [&](int n) -> const Object* {
        for (const Object& o : doc.objects)
            if (o.number == n) return &o;
        return nullptr;
    };
    const Object* catalog = find(doc.catalog);
    const std::optional<int> pages = catalog ? numberAfter(catalog->text, "/Pages") : std::nullopt;
    const Object* tree = pages ? find(*pages) : nullptr;
    if (!tree) return std::nullopt;
    doc.pages = *pages;
    const qsizetype kidsAt = tree->text.indexOf("/Kids");
    // The kids are taken from /Kids up to the first ']' after it, so the tree must be one flat
    // array of page references.
    const qsizetype kidsEnd = tree->text.indexOf(']', kidsAt);
    if (kidsAt < 0 || kidsEnd < 0) return std::nullopt;
    doc.kids = references(tree->text.mid(kidsAt, kidsEnd - kidsAt));
    return doc;
}

// The object's text with its number and references renumbered; a stream's data is left as it
// is. An embedded font subset is tagged anew, so no two parts' subsets share a name.
QByteArray renumbered(const Object& o, const std::map<int, int>& numbers) {
    qsizetype dataAt = o.text.indexOf("stream\n");
    if (dataAt < 0) dataAt = o.text.size();
    const QByteArray head = o.text.left(dataAt);
    QByteArray out;
    out.reserve(o.text.size() + 16);
    // The leading object number is replaced first. The head is then copied piece by piece from its
    // first space, with each reference's number swapped through numbers; a number missing from the
    // map stays as it was. Only text before "stream\n" is rewritten, so stream bytes that look
    // like references are untouched.
    out += QByteArray::number(numbers.at(o.number));
    qsizetype from = head.indexOf(' ');
    for (qsizetype at = head.indexOf(" 0 R", from); at >= 0; at = head.indexOf(" 0 R", from)) {
        qsizetype start = at;
        while (start > from && isDigit(head[start - 1])) --start;
        out += head.mid(from, start - from);
        const auto it = start < at ? numbers.find(head.mid(start, at - start).toInt()) : numbers.end();
        out += it != numbers.end() ? QByteArray::number(it->second) : head.mid(start, at - start);
        out += " 0 R";
        from = at + 4;
    }
    out += head.mid(from);
    // A subset name has six tag letters and then '+' right after "/FontName /", which is 11 bytes.
    // The tag becomes the object's new number in base 26, least significant letter first: 27 gives
    // "BBAAAA".
    if (const qsizetype tag = out.indexOf("/FontName /");
        tag >= 0 && out.size() > tag + 17 && out[tag + 17] == '+') {
        int id = numbers.at(o.number);
        for (int i = 0; i < 6; ++i, id /= 26) out[tag + 11 + i] = char('A' + id % 26);
    }
    out += o.text.mid(dataAt);
    return out;
}

}  // namespace

QByteArray joinPdfDocuments(const QList<QByteArray>& parts) {
    std::vector<Document> docs;
    for (const QByteArray& part : parts) {
        std::optional<Document> doc = read(part);
        // One unreadable part empties the whole result, as does an empty list.
        if (!doc) return {};
        docs.push_back(std::move(*doc));
    }
    if (docs.empty()) return {};
    const Document& lead = docs.front();
    QByteArray out = lead.header;
    // offsets is indexed by object number, and -1 marks a number with no object, which is written
    // as a free entry. next starts at the lead's /Size, the first number the lead does not use.
    std::vector<qsizetype> offsets(size_t(lead.size), -1);
    std::vector<int> kids;
    int next = lead.size;
    for (size_t k = 0; k < docs.size(); ++k) {
        const Document& d = docs[k];
        // The lead keeps its numbers; a later part's objects follow, its page tree, catalog and
        // information being those of the lead.
        std::map<int, int> numbers;
        // Example: with a lead of /Size 10, a second part's objects other than its tree, catalog
        // and information get 10, 11 and so on. Its pages' /Parent references map to the lead's
        // tree number.
        for (const Object& o : d.objects) {
            if (k == 0)
                numbers[o.number] = o.number;
            else if (o.number == d.pages || o.number == d.catalog || o.number == d.info)
                numbers[o.number] = o.number == d.pages     ? lead.pages
                                    : o.number == d.catalog ? lead.catalog
                                                            : lead.info;
            else
                numbers[o.number] = next++;
        }
        offsets.resize(size_t(next), -1);
        // Kids gather across the parts in part order, already in their joined numbers.
        for (int kid : d.kids) kids.push_back(numbers.at(kid));
        for (const Object& o : d.objects) {
            // Every part's own page tree is skipped, as are later parts' catalog and information
            // objects; the tree is written anew below.
            if (o.number == d.pages || (k > 0 && (o.number == d.catalog || o.number == d.info))) continue;
            offsets[size_t(numbers.at(o.number))] = out.size();
            out += k == 0 ? o.text : renumbered(o, numbers);
        }
    }
    // The rebuilt tree keeps the lead's number and lists every page. /Count is the number of kids,
    // which is right because each tree read is flat.
    offsets[size_t(lead.pages)] = out.size();
    out += QByteArray::number(lead.pages) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    for (int kid : kids) out += QByteArray::number(kid) + " 0 R\n";
    out += "]\n/Count " + QByteArray::number(qsizetype(kids.size())) +
           "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    const qsizetype xref = out.size();
    // The table covers numbers 0 to next-1 in one subsection, and /Size equals next: the same
    // layout read() accepts from a part.
    out += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    for (size_t n = 1; n < offsets.size(); ++n)
        out += offsets[n] < 0 ? QByteArray("0000000000 65535 f \n")
                              : QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(next) + " \n/Info " + QByteArray::number(lead.info) +
           " 0 R\n/Root " + QByteArray::number(lead.catalog) + " 0 R\n>>\nstartxref\n" +
           QByteArray::number(xref) + " \n%%EOF\n";
    return out;
}

}  // namespace qzrpt
