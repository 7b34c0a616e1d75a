#pragma once

namespace fakturace {

// A moment as the system clock gives it: the date with its day of the week
// and the time with hundredths.

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int dayOfWeek = 6;  // 0 Sunday .. 6 Saturday
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

}  // namespace fakturace
