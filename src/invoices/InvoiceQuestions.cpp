#include "invoices/InvoiceQuestions.h"

#include <array>

#include "invoices/InvoiceFile.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

// Every question ends on the whole screen with the work area cleared.
void endQuestion() {
    resetWindow();
    clearWorkArea();
}

}  // namespace

int askPeriod() {
    drawTitledWindow({.left = 34, .top = 10, .right = 45, .bottom = 12}, "Obdobi:");
    console().setTextColor(color::Black);
    console().gotoXY(42, 11);
    console().writeChar(30);
    console().writeChar(31);
    // A clock outside the program's years starts on the nearest one.
    int year = clampPeriod(systemClock().now().year);
    for (;;) {
        clearBox({.left = 36, .top = 11, .right = 40, .bottom = 11}, color::White, color::Black);
        console().writeClipped(std::to_string(year));
        resetWindow();
        unsigned char k = keyboard().readKey();
        if (k == key::Enter)
            break;
        if (k != key::Extended)
            continue;
        unsigned char scan = keyboard().readKey();
        if (scan == key::Up && year < kLastPeriod)
            ++year;
        else if (scan == key::Down && year > kFirstPeriod)
            --year;
    }
    endQuestion();
    return year;
}

std::string askText(std::string_view label) {
    drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 13}, "Zjisteni informaci:");
    console().setTextColor(color::Black);
    writeAt(26, 11, label);
    clearBox({.left = 26, .top = 12, .right = 54, .bottom = 12}, color::White, color::Black);
    std::string answer = readLine();
    endQuestion();
    return answer;
}

std::string askDelivery() {
    drawTitledWindow({.left = 29, .top = 10, .right = 51, .bottom = 13}, "Zpusob dodani:");
    writeLines(32, 11, {"0 - osobne/ne", "jine - postovne"});
    unsigned char k = readWholeKey();
    endQuestion();
    return k == '0' ? kDeliveryInPerson : kDeliveryByPost;
}

std::string askPayment() {
    drawTitledWindow({.left = 28, .top = 10, .right = 52, .bottom = 15}, "Zpusob platby:");
    writeLines(30, 11,
               {"X - slozenkou/osobne", "0 - sloz/os. predem", "1 - prevodem na ucet", "2 - prevodem predem"});
    unsigned char k = readWholeKey();
    endQuestion();
    switch (k) {
    case '0': return kPaymentInAdvance;
    case '1': return kPaymentTransfer;
    case '2': return kPaymentTransferInAdvance;
    default: return kPaymentPostalOrder;
    }
}

std::string askDiscountClass() {
    drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 15}, "Mozne slevy:");
    writeLines(26, 11,
               {"X - normalni osoba", "0 - drzitel ZPT/TP prukazu", "1 - ucitele a studenti SS/VS",
                "2 - ochranari prirody..."});
    unsigned char k = readWholeKey();
    endQuestion();
    switch (k) {
    case '0': return kDiscountDisabilityCard;
    case '1': return kDiscountStudents;
    case '2': return kDiscountConservationists;
    default: return kDiscountNone;
    }
}

InvoiceHeader askInvoiceHeader() {
    // The text fields, asked under the first eleven captions.
    static constexpr std::array<std::string InvoiceHeader::*, 11> kTextFields = {
        &InvoiceHeader::customerName, &InvoiceHeader::customerIco, &InvoiceHeader::customerDic,
        &InvoiceHeader::street,       &InvoiceHeader::houseNumber, &InvoiceHeader::city,
        &InvoiceHeader::postCode,     &InvoiceHeader::phone,       &InvoiceHeader::email,
        &InvoiceHeader::dueDate,      &InvoiceHeader::receiptRef,
    };
    InvoiceHeader header;
    for (std::size_t i = 0; i < kTextFields.size(); ++i)
        header.*kTextFields[i] = askText(kHeaderCaptions[i]);
    header.delivery = askDelivery();
    header.payment = askPayment();
    header.discountClass = askDiscountClass();
    header.stamp = makeStamp(systemClock().now());
    return header;
}

}  // namespace fakturace
