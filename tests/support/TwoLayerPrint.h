// A print whose second layer sets new temperatures behind a slow move, for
// the tests of what the board holds while those lines wait in its buffer.
#pragma once
#include <string>

namespace printfiles {

// The second layer sets new temperatures (unnumbered lines, as the job
// rewrites them) behind the first layer's last move, a slow one (150 mm at
// 10 mm/s, line N6): while it runs, the temperatures wait in the board's
// buffer. The second layer (from N7) is long enough that the job still
// writes its lines when a pause comes.
inline std::string twoLayerPrint()
{
    std::string text = "M140 S60\nM104 S210\nG90\nM82\nG92 E0\nG1 Z0.3 F420\n"
                       "G1 X20 Y20 E1 F3000\n"
                       "G1 X170 Y20 E5 F600\n"
                       ";layer:2\nM104 S230\nM140 S70\n"
                       "G1 Z0.6 F420\n";
    for (int i = 1; i <= 30; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 30) + " Y" + std::to_string(30 + i) + " E" + std::to_string(5 + i)
                + " F3000\n";
    return text;
}

} // namespace printfiles
