// The rules of wording of the return form, as tables of stored values and printed texts.
#include <gtest/gtest.h>

#include <QLocale>

#include "printing/FormWording.h"
#include "support/LocaleGuard.h"

using namespace form_wording;

namespace {

Currency m(const char* text) {
    // No ok flag is passed, so every text given to this helper must parse; otherwise the value is
    // zero.
    return Currency::fromText(QString::fromLatin1(text));
}

}  // namespace

TEST(FormWording, PaymentOptionByTotalAndCopy) {
    struct Case {
        const char* option;
        const char* total;
        Copy copy;
        PaymentChoice choice;
    };
    using enum PaymentChoice;
    // For "P", the lower copy always presents and pays, while the upper copy does so only for a
    // positive total. "S" presents only, whatever the total. Any other option, lower-case "p" and
    // empty included, gives None.
    const Case cases[] = {
        {"P", "24.50", Copy::Upper, PresentsAndPays},
        {"P", "24.50", Copy::Lower, PresentsAndPays},
        {"P", "0", Copy::Upper, None},
        {"P", "0", Copy::Lower, PresentsAndPays},
        {"P", "-10", Copy::Upper, None},
        {"P", "-10", Copy::Lower, PresentsAndPays},
        {"S", "24.50", Copy::Upper, PresentsOnly},
        {"S", "0", Copy::Lower, PresentsOnly},
        {"S", "-10", Copy::Upper, PresentsOnly},
        {"", "24.50", Copy::Lower, None},
        {"p", "24.50", Copy::Upper, None},
        {"X", "-10", Copy::Lower, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paymentChoice(c.option, m(c.total), c.copy), c.choice)
            << c.option << " " << c.total << (c.copy == Copy::Upper ? " upper" : " lower");
    }
}

TEST(FormWording, PaymentCaptionDateTextAndWordsFollowTheChoice) {
    const Date paid = Date::fromYmd(2013, 4, 15);
    using enum PaymentChoice;
    // With None, the caption, date text and words below are all empty.
    EXPECT_EQ(paymentCaption(PresentsAndPays), "PRESENTA Y PAGA");
    EXPECT_EQ(paymentCaption(PresentsOnly), "SOLO PRESENTA");
    EXPECT_EQ(paymentCaption(None), "");
    // The date prints as dd/mm/yy after the arrow. An empty Date leaves nothing after it, as the
    // next line but one shows.
    EXPECT_EQ(paymentDateText(PresentsAndPays, paid), "INTERESES CALCULADOS A FECHA -->15/04/13");
    EXPECT_EQ(paymentDateText(PresentsOnly, paid), "FECHA DE PRESENTACION -->15/04/13");
    EXPECT_EQ(paymentDateText(PresentsOnly, Date()), "FECHA DE PRESENTACION -->");
    EXPECT_EQ(paymentDateText(None, paid), "");
    // The amount is spelled out only when the form presents and pays.
    EXPECT_EQ(amountInWords(PresentsAndPays, m("24.50")).line1, " VEINTICUATRO CON 50/100");
    EXPECT_EQ(amountInWords(PresentsOnly, m("24.50")).line1, "");
    EXPECT_EQ(amountInWords(None, m("24.50")).line2, "");
}

TEST(FormWording, BalanceCaptionsBySign) {
    // A positive balance favours the KTV and a negative one the taxpayer; zero gets the bare
    // caption.
    EXPECT_EQ(balanceCaption(m("0.01")), "Saldo a Favor de la KTV");
    EXPECT_EQ(balanceCaption(m("0")), "Saldo");
    EXPECT_EQ(balanceCaption(m("-0.01")), "Saldo a Favor del Contribuyente");
}

TEST(FormWording, FilingMonthAndControlSystem) {
    struct Filing {
        Integer sequence;
        const char* kind;
    };
    // Sequence 0 is the original filing; 3 and 10 are both rectifications.
    for (const Filing& f : {Filing{0, "ORIGINAL"}, Filing{3, "RECTIFICATIVA"}, Filing{10, "RECTIFICATIVA"}})
        EXPECT_EQ(kindOfFiling(f.sequence).toStdString(), f.kind) << f.sequence;
    // Months are zero-padded to two digits.
    EXPECT_EQ(monthText(3), "03");
    EXPECT_EQ(monthText(9), "09");
    EXPECT_EQ(monthText(12), "12");
    struct System {
        Integer pram;
        const char* caption;
    };
    // Codes 1 to 3 have captions; 0 and 5 give empty text.
    for (const System& s :
         {System{1, "PRAM"}, System{2, "VEX"}, System{3, "RESTO"}, System{5, ""}, System{0, ""}})
        EXPECT_EQ(controlSystemCaption(s.pram).toStdString(), s.caption) << s.pram;
}

TEST(FormWording, PicturesUseTheLocalesDecimalSeparator) {
    struct Case {
        QLocale locale;
        const char* amount;
        const char* rate;
        const char* negative;
    };
    const Case cases[] = {{QLocale::c(), "24.50", "3.50", "-1234567.89"},
                          {QLocale(QLocale::Spanish, QLocale::Argentina), "24,50", "3,50", "-1234567,89"}};
    for (const Case& c : cases) {
        // The guard holds the case's locale for one pass of the loop. Amounts and rates take that
        // locale's decimal mark with no grouping, and -1234567.891 keeps two decimals. CUIT and
        // year pictures stay the same in both locales.
        qztest::LocaleGuard scope(c.locale);
        EXPECT_EQ(printed(m("24.5"), AmountPicture).toStdString(), c.amount);
        EXPECT_EQ(printed(m("3.5"), RatePicture).toStdString(), c.rate);
        EXPECT_EQ(printed(m("-1234567.891"), AmountPicture).toStdString(), c.negative);
        // The eleven digits 20123456789 split 2-8-1 into 20-12345678-9.
        EXPECT_EQ(printed(Currency(20123456789LL), CuitPicture), "20-12345678-9");
        EXPECT_EQ(printed(2013.0, YearPicture), "2013");
    }
}
