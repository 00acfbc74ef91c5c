// NewTaxpayerUnitLines: a list of the new-taxpayer sheet's hidden pages: the special-unit lines
// of the CUIT typed on the sheet, each with its activity's code and its special minimum. The
// pages are never shown and their buttons only show the sheet's values again; the list is
// refilled with the sheet's other lists, so the CUIT it reads is the one typed at that moment.
#pragma once

#include <QList>
#include <QPair>

#include "frame/forms/ListSheet.h"

class NewTaxpayerUnitLines : public ListTab {
    Q_OBJECT
public:
    // `buttons`: object name and caption of each button of the page, top to bottom.
    NewTaxpayerUnitLines(ListSheet& sheet, QWidget* frame, const QString& gridName, const Currency& cuit,
                         const QList<QPair<QString, QString>>& buttons);

protected:
    bool positionSource(qzdb::Recordset& source) override;
    bool rowInRange(const qzdb::Recordset& source) override;
    void loadRowVariables(const qzdb::Recordset& source) override;

private:
    const Currency& cuit_;
};
