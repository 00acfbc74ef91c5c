// Every panel that answers F1 has its topic in help/, as UTF-8 HTML the browser shows correctly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include "BuildPaths.h"

TEST(HelpTopics, EveryF1TopicShipsAsUtf8Html) {
    const QDir dir(QStringLiteral(QZ_HELP_DIR));
    const char* topics[] = {
        "HLP_WContrib.htm",  "HLP_WDatos2.htm",         "HLP_WFrm01.htm", "HLP_WFrm01P.htm",
        "HLP_WNuevaRPB.htm", "HLP_WCargaRetPerBan.htm", "HLP_WFrm04.htm", "HLP_WCargaPagoaCtaCredFis.htm",
    };
    for (const char* topic : topics) {
        QFile file(dir.filePath(QString::fromLatin1(topic)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing help topic " << topic;
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(QByteArrayView(bytes).isValidUtf8()) << topic;
        EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">")) << topic;
        EXPECT_TRUE(bytes.contains("<h1>")) << topic;
    }
}
