// The performance counter as a steady clock in microseconds.
#pragma once
#include <cstdint>

namespace quillon {

std::int64_t MicrosecondsNow();

}
