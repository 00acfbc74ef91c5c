// The partner procedures on a real data file: next number and the legal-form-9 check.
// Rows of the CUITs just before and after never count.
#include <gtest/gtest.h>

#include "taxpayer/PCONTROLSOCIOS_MOD.h"
#include "taxpayer/PTRAEULTSOCIO_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;

namespace {

constexpr int64_t X = 30712345671;

void addPartner(int64_t c, int nro) {
    addRow("IBSOCIOS", {{"IbCuit", cuit(c)}, {"SocioNro", nro}, {"SocioNom", "SOCIO"}});
}
void addTaxpayer(int64_t c, int legalForm) {
    addRow("IBMAE", {{"IbCuit", cuit(c)}, {"PJurCod", legalForm}});
}

Integer nextNumber(int64_t c) {
    Currency v = cuit(c);
    Integer nro = 99;
    PTRAEULTSOCIO_MOD::Execute(v, nro);
    return nro;
}

Integer check(int64_t c) {
    Currency v = cuit(c);
    Integer result = 7;
    PCONTROLSOCIOS_MOD::Execute(v, result);
    return result;
}

}  // namespace

TEST(PTRAEULTSOCIO_MOD, TheHighestNumberPlusOne) {
    qztest::DataFolder folder;
    EXPECT_EQ(nextNumber(X), 1);
    for (int n : {1, 2, 3, 9}) addPartner(X - 1, n);
    for (int n : {1, 2, 5}) addPartner(X, n);
    addPartner(X + 1, 8);
    EXPECT_EQ(nextNumber(X), 6);
    Qz_db->Execute("DELETE FROM IBSOCIOS WHERE IbCuit = ? AND SocioNro = 5", {cuit(X)});
    EXPECT_EQ(nextNumber(X), 3);
    EXPECT_EQ(nextNumber(X - 2), 1);
    EXPECT_EQ(nextNumber(X + 2), 1);
}

TEST(PCONTROLSOCIOS_MOD, LegalFormNineNeedsAPartnerNumberedAboveZero) {
    qztest::DataFolder folder;
    // Neighbours with partners on both sides of every taxpayer under test.
    for (int64_t c : {X - 1, X + 1, X + 3, X + 5}) {
        addTaxpayer(c, 9);
        addPartner(c, 1);
    }
    addTaxpayer(X, 9);
    addTaxpayer(X + 2, 9);
    addTaxpayer(X + 4, 8);
    struct Case {
        int64_t cuit;
        Integer result;
    };
    for (const Case& c : {Case{X, 2}, Case{X + 2, 2}, Case{X + 4, 0}, Case{X + 6, 0}})
        EXPECT_EQ(check(c.cuit), c.result) << c.cuit;
    addPartner(X, 0);  // a row no screen makes
    EXPECT_EQ(check(X), 2);
    addPartner(X, 1);
    EXPECT_EQ(check(X), 1);
    addPartner(X + 4, 1);
    EXPECT_EQ(check(X + 4), 0);
    EXPECT_EQ(check(X - 1), 1);
}
