/*
 * Maps output kinds to engine destinations, clears the view's text attributes and opens a portrait
 * job on the shared report view.
 */
#include "printing/ReportJob.h"

#include "runtime/QZRView.h"
#include "runtime/QZ_RPRIN_MOD.h"

namespace printing {

Long destinationOf(const QString& output) {
    return output == u"PRN" ? 0 : output == u"SCR" ? 1 : 2;
}

void resetAttributes(QZRView& view) {
    view.QZAttris(QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

Long openJob(const QString& output, Long paperCode, Long lengthTwips, Long widthTwips) {
    using QZ_RPRIN_MOD::Qz_RView;
    resetAttributes(Qz_RView);
    // py goes in as 96 and is returned as QZPrintInit leaves it.
    Long px = 96, py = 96;
    QZ_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    Qz_RView.QZPrintInit(destinationOf(output), px, py, QStringLiteral("QZPRN.INI"), QString(), QString(), 2,
                         1, paperCode, lengthTwips, widthTwips, 0, 1, 1, 0, 1, 1);
    return py;
}

}  // namespace printing
