#include "platform/system/Spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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

}  // namespace qzsys
