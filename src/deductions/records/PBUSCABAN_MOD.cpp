/*
 * Flags a bank collection that repeats the account, date and amount of another the taxpayer
 * declared. It walks the taxpayer's bank rows under the shared duplicate rule.
 */
#include "deductions/records/PBUSCABAN_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DuplicateSearch.h"

namespace PBUSCABAN_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& CBUNro,
             Date& DJBANFec, Currency& DJBANImp, Integer& flag) {
    using namespace deduction_records;
    BankFields row;
    DeductionRows rows(row.kind);
    bindFields(rows, row);
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        return sameTrimmedText(row.CBUNro, CBUNro) && row.DJBANFec == DJBANFec && rows.amount == DJBANImp;
    });
}

}  // namespace PBUSCABAN_MOD
