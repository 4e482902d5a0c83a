// The highest targets the heaters take (degrees Celsius), as the preheat
// screen keeps them; remote requests are held to the same range.
#pragma once

constexpr int kExtruderTempMax = 320;
constexpr int kPlatformTempMax = 120;
