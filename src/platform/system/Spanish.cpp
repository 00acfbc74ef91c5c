/*
 * Puts Qt's locale and texts into Spanish (Argentina): a catalogue installed once with a helper
 * translator that serves one renamed context from it, and LC_ALL held at es_AR while the
 * application object is made.
 */
#include "platform/system/Spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <clocale>

namespace qzsys {
namespace {

// Qt 6 files the folder browser's type names ("Folder", "Drive") under a renamed context that
// its Spanish catalogue does not have; the catalogue holds them under the file dialog.
class RenamedContexts : public QTranslator {
public:
    RenamedContexts(const QTranslator& qt, QObject* parent) : QTranslator(parent), qt_(qt) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        // Any other context gets an empty string, so Qt goes on to its other translators.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        return qt_.translate("QFileDialog", sourceText, disambiguation, n);
    }

private:
    const QTranslator& qt_;
};

}  // namespace

void useSpanish() {
    const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(spanish);
    // Pinned to "C" so the C library keeps "." as the decimal point when formatting and reading
    // numbers.
    std::setlocale(LC_NUMERIC, "C");

    static QTranslator* installed = nullptr;
    if (installed) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(spanish, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        installed = translator;
        // Installed last, so Qt asks it before the catalogue; parented to the catalogue, so it is
        // destroyed with the translator it refers to.
        QCoreApplication::installTranslator(new RenamedContexts(*translator, translator));
    } else {
        delete translator;
    }
}

SpanishSystemLocale::SpanishSystemLocale() {
    if (qEnvironmentVariableIsSet("LC_ALL")) saved_ = qgetenv("LC_ALL");
    qputenv("LC_ALL", "es_AR.UTF-8");
    active_ = true;
}

void SpanishSystemLocale::restore() {
    // Runs once: the destructor's call after an explicit restore() does nothing.
    if (!active_) return;
    active_ = false;
    if (saved_)
        qputenv("LC_ALL", *saved_);
    else
        qunsetenv("LC_ALL");
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace qzsys
