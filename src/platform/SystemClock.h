#pragma once
#include "platform/Platform.h"

namespace fakturace {

// The system's local date and time, and real sleeps.
class SystemClock : public Clock {
public:
    DateTime now() override;
    void pause(int milliseconds) override;
};

}  // namespace fakturace
