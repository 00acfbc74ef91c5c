#include "platform/system/Spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <clocale>

namespace qzsys {

void useSpanish() {
    const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(spanish);
    std::setlocale(LC_NUMERIC, "C");

    static QTranslator* installed = nullptr;
    if (installed) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(spanish, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        installed = translator;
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
