// opening_hours.h — the opening hours of the made-up restaurant that the demo and the benchmark fill.
#pragma once

// In seconds from midnight: open at 11:30, for twelve hours.
constexpr int kOpening = 11 * 3600 + 30 * 60;
constexpr int kOpenSeconds = 12 * 3600;
