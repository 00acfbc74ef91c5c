// The partner procedures on a real data file: next number and the legal-form-9 check.
// Rows of the CUITs just before and after never count.
#include <gtest/gtest.h>

#include "taxpayer/PCONTROLSOCIOS_MOD.h"
#include "taxpayer/PTRAEULTSOCIO_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;

namespace {

// The tests store rows for this CUIT and for CUITs just below and above it, so a lookup that
// strays past its own CUIT shows up as a wrong count or number.
constexpr int64_t PartnersCuit = 30712345671;

void addPartner(int64_t c, int nro) {
    addRow("IBSOCIOS", {{"IbCuit", cuit(c)}, {"SocioNro", nro}, {"SocioNom", "SOCIO"}});
}
void addTaxpayer(int64_t c, int legalForm) {
    addRow("IBMAE", {{"IbCuit", cuit(c)}, {"PJurCod", legalForm}});
}

// The output starts at 99, which no case expects, so a run that leaves it unwritten fails.
Integer nextNumber(int64_t c) {
    Currency v = cuit(c);
    Integer nro = 99;
    PTRAEULTSOCIO_MOD::Execute(v, nro);
    return nro;
}

// The result starts at 7, which no case expects, so an unwritten output is caught.
Integer check(int64_t c) {
    Currency v = cuit(c);
    Integer result = 7;
    PCONTROLSOCIOS_MOD::Execute(v, result);
    return result;
}

}  // namespace

TEST(PTRAEULTSOCIO_MOD, TheHighestNumberPlusOne) {
    qztest::DataFolder folder;
    // With no partners the next number is 1.
    EXPECT_EQ(nextNumber(PartnersCuit), 1);
    for (int n : {1, 2, 3, 9}) addPartner(PartnersCuit - 1, n);
    for (int n : {1, 2, 5}) addPartner(PartnersCuit, n);
    addPartner(PartnersCuit + 1, 8);
    // Partners 1, 2 and 5 give 6: the highest plus one, gaps ignored, while the neighbours' 9 and
    // 8 must not count.
    EXPECT_EQ(nextNumber(PartnersCuit), 6);
    Qz_db->Execute("DELETE FROM IBSOCIOS WHERE IbCuit = ? AND SocioNro = 5", {cuit(PartnersCuit)});
    // Once 5 is deleted the highest is 2, so the next number is 3.
    EXPECT_EQ(nextNumber(PartnersCuit), 3);
    EXPECT_EQ(nextNumber(PartnersCuit - 2), 1);
    EXPECT_EQ(nextNumber(PartnersCuit + 2), 1);
}

TEST(PCONTROLSOCIOS_MOD, LegalFormNineNeedsAPartnerNumberedAboveZero) {
    qztest::DataFolder folder;
    // Neighbours with partners on both sides of every taxpayer under test.
    for (int64_t c : {PartnersCuit - 1, PartnersCuit + 1, PartnersCuit + 3, PartnersCuit + 5}) {
        addTaxpayer(c, 9);
        addPartner(c, 1);
    }
    addTaxpayer(PartnersCuit, 9);
    addTaxpayer(PartnersCuit + 2, 9);
    addTaxpayer(PartnersCuit + 4, 8);
    struct Case {
        int64_t cuit;
        Integer result;
    };
    // Legal form 9 with no partners gives 2. Form 8 gives 0, and so does a CUIT with no taxpayer
    // row.
    for (const Case& c : {Case{PartnersCuit, 2}, Case{PartnersCuit + 2, 2}, Case{PartnersCuit + 4, 0},
                          Case{PartnersCuit + 6, 0}})
        EXPECT_EQ(check(c.cuit), c.result) << c.cuit;
    // A partner numbered 0 does not count, so the result stays 2 until partner 1 makes it 1.
    addPartner(PartnersCuit, 0);  // a row no screen makes
    EXPECT_EQ(check(PartnersCuit), 2);
    addPartner(PartnersCuit, 1);
    EXPECT_EQ(check(PartnersCuit), 1);
    // A partner on a form-8 taxpayer still gives 0: only form 9 is checked.
    addPartner(PartnersCuit + 4, 1);
    EXPECT_EQ(check(PartnersCuit + 4), 0);
    EXPECT_EQ(check(PartnersCuit - 1), 1);
}
