#include "invoices/NewInvoice.h"

#include <algorithm>
#include <filesystem>

#include "invoices/InvoiceFixture.h"
#include "screen/Kit.h"
#include "support/Helpers.h"
#include "support/FileFaults.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class NewInvoiceTest : public InvoiceFixture {
protected:
    NewInvoiceTest() { sys.clock.set(2002, 7, 3, 9, 5); }

    // The period (the current year), eleven texts and three choices.
    void typeAnswers(const std::vector<std::string>& texts, const std::string& choices = "xxx") {
        keys().enter();
        for (const auto& t : texts)
            keys().line(t);
        keys().type(choices);
    }
    static std::vector<std::string> emptyTexts() { return std::vector<std::string>(11); }

    // Runs newInvoice until the script runs dry inside the browser.
    void runUntilBrowser() { EXPECT_THROW(newInvoice(unexpectedOperations()), ScriptExhausted); }
};

TEST_F(NewInvoiceTest, WritesTheFifteenAnswersInOrder) {
    typeAnswers({"Jan Novak", "12345678", "CZ12345678", "Dlouha", "12", "Brno", "60200", "541 000 000",
                 "jan@novak.cz", "17.7.2002", "P-15"},
                "102");
    keys().esc();  // leaves the browser
    newInvoice(unexpectedOperations());
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"),
              crlf({"Jan Novak", "12345678", "CZ12345678", "Dlouha", "12", "Brno", "60200", "541 000 000",
                    "jan@novak.cz", "17.7.2002", "P-15", "POSTOVNI ZASILKA", "SLOZENKA/OSOBNI PLATBA PREDEM",
                    "PROKAZANI OCHRANARI PRIRODY", "09:05 3.7"}));
    EXPECT_TRUE(workAreaCleared(screen()));
    EXPECT_EQ(keys().pending(), 0u);
}

TEST_F(NewInvoiceTest, EmptyAnswersGiveElevenEmptyLinesAndANamelessEntry) {
    typeAnswers(emptyTexts(), "0xx");
    runUntilBrowser();
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"),
              crlf({"", "", "", "", "", "", "", "", "", "", "", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE",
                    "NORMALNI OSOBA", "09:05 3.7"}));
    // The browser is open on 2002 with the new invoice highlighted.
    EXPECT_NE(rowText(screen(), 5, 10, 70).find(" Fakturovani: 2002 "), std::string::npos);
    EXPECT_EQ(rowText(screen(), 7, 12, 33), "0         [Beze jmena]");
    EXPECT_EQ(rowText(screen(), 7, 57, 65), "09:05 3.7");
    EXPECT_EQ(bgAt(screen(), 11, 7), color::Red);
}

TEST_F(NewInvoiceTest, TakesTheNumberOfTheFirstGapAndHighlightsIt) {
    writeInvoices("002", 2);
    writeInvoice("3.002", header("behind the gap"));
    auto texts = emptyTexts();
    texts[0] = "Nova";
    typeAnswers(texts);
    runUntilBrowser();
    EXPECT_TRUE(pathExists("FAKTURY/2.002"));
    EXPECT_EQ(readFileBytes("FAKTURY/3.002"), joinCrlf(header("behind the gap")));
    // The list now runs 0..3; the highlight is on the new invoice.
    EXPECT_EQ(rowText(screen(), 9, 12, 25), "2         Nova");
    EXPECT_EQ(bgAt(screen(), 11, 9), color::Red);
    EXPECT_EQ(bgAt(screen(), 11, 10), color::Cyan);
    EXPECT_EQ(rowText(screen(), 10, 12, 35), "3         behind the gap");
}

TEST_F(NewInvoiceTest, YearIsAskedFirst) {
    writeInvoices("001", 5);
    keys().extended(key::Down);
    typeAnswers(emptyTexts());
    runUntilBrowser();
    EXPECT_TRUE(pathExists("FAKTURY/5.001"));
    EXPECT_FALSE(pathExists("FAKTURY/0.002"));
    EXPECT_NE(rowText(screen(), 5, 10, 70).find(" Fakturovani: 2001 "), std::string::npos);
}

TEST_F(NewInvoiceTest, NumberIsClaimedBeforeTheFirstQuestion) {
    keys().enter();  // the period; the first text question then waits
    EXPECT_THROW(newInvoice(unexpectedOperations()), ScriptExhausted);
    EXPECT_EQ(rowText(screen(), 11, 26, 42), "Jmeno odberatele:");
    // The run that was cut off left no invoice, and its claim did not keep
    // the number from the next one.
    EXPECT_FALSE(pathExists("FAKTURY/0.002"));
    EXPECT_EQ(firstFreeInvoiceNumber("002"), 0);
    keys().clear();
    typeAnswers(emptyTexts());
    runUntilBrowser();
    EXPECT_TRUE(pathExists("FAKTURY/0.002"));
}

TEST_F(NewInvoiceTest, NoHalfInvoiceExistsAfterAnyAnswer) {
    // Cut off after k of the fourteen answers: no file of the number, the
    // period lists nothing and sums nothing.
    for (int answered = 0; answered <= 13; ++answered) {
        keys().clear();
        keys().enter();  // the period
        for (int i = 0; i < std::min(answered, 11); ++i)
            keys().line("odpoved");
        keys().type(std::string(static_cast<std::size_t>(std::max(answered - 11, 0)), 'x'));
        EXPECT_THROW(newInvoice(unexpectedOperations()), ScriptExhausted) << answered;
        EXPECT_FALSE(pathExists("FAKTURY/0.002")) << answered;
        EXPECT_TRUE(periodEntries("002").empty()) << answered;
    }
}

TEST_F(NewInvoiceTest, QuestionsUseTheLabelsInOrder) {
    const char* labels[] = {"Jmeno odberatele:", "ICO odberatele:",   "DIC odberatele:",      "Adresa (Ulice):",
                            "Adresa (C.P.):",    "Adresa (Mesto):",   "Adresa (PSC):",        "Kontakt (tel.):",
                            "Kontakt (e-mail):", "Datum splatnosti:", "K uctence (paragonu):"};
    for (int answered = 0; answered < 11; ++answered) {
        std::filesystem::remove("FAKTURY/0.002");
        keys().enter();  // the period
        for (int i = 0; i < answered; ++i)
            keys().enter();
        EXPECT_THROW(newInvoice(unexpectedOperations()), ScriptExhausted);
        std::string label = labels[answered];
        EXPECT_EQ(rowText(screen(), 11, 26, 25 + static_cast<int>(label.size())), label) << answered;
    }
}

struct CreationFailure {
    const char* name;
    void (*prepare)();
};

class NewInvoiceCreationFails : public NewInvoiceTest, public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(NewInvoiceCreationFails, FileErrorNoQuestionsNoBrowser) {
    GetParam().prepare();
    keys().enter();        // the period
    keys().line("Novak");  // would be the first answer
    newInvoice(unexpectedOperations());
    EXPECT_EQ(keys().pending(), 6u);  // nothing after the period was read
    EXPECT_EQ(tones(sys.sound, 220), 1);
    EXPECT_TRUE(workAreaCleared(screen()));
    EXPECT_FALSE(isRegularFile("FAKTURY/0.002"));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, NewInvoiceCreationFails,
    ::testing::Values(CreationFailure{"MissingDirectory", [] { std::filesystem::remove("FAKTURY"); }},
                      CreationFailure{"FileInPlaceOfDirectory",
                                      [] {
                                          std::filesystem::remove("FAKTURY");
                                          writeFileBytes("FAKTURY", "x");
                                      }},
                      CreationFailure{"NameHeldByADirectory",
                                      [] { std::filesystem::create_directory("FAKTURY/0.002"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewInvoiceTest, FailedWriteLeavesNoInvoiceAndNoBrowser) {
    writeInvoices("002", 1);
    keys().enter();
    keys().line("Jan Novak");
    keys().line("12345678");
    for (int i = 2; i < 11; ++i)
        keys().enter();
    keys().type("xxx");
    keys().esc();  // would leave a browser
    failWritesLikeAFullDisk();
    newInvoice(unexpectedOperations());
    setFileFaultHook({});
    EXPECT_FALSE(pathExists("FAKTURY/1.002"));
    EXPECT_EQ(keys().pending(), 1u);  // every question was asked, no browser opened
    EXPECT_EQ(tones(sys.sound, 220), 1);
    EXPECT_TRUE(workAreaCleared(screen()));
}

}  // namespace

}  // namespace fakturace
