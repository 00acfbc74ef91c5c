#include "deductions/records/PBUSCABAN_MOD.h"

#include "deductions/records/DuplicateSearch.h"

namespace PBUSCABAN_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& CBUNro,
             Date& DJBANFec, Currency& DJBANImp, Integer& flag) {
    using namespace deduction_records;
    DeductionRows rows(Kind::BankCollection);
    QString account;
    Date date;
    rows.bind(QStringLiteral("CBUNro"), &account);
    rows.bind(QStringLiteral("DJBANFec"), &date);
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        return sameTrimmedText(account, CBUNro) && date == DJBANFec && rows.amount == DJBANImp;
    });
}

}  // namespace PBUSCABAN_MOD
