// The body training window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include <map>

#include "component/SingletonDialog.h"

namespace ui::PracticeBody {

class PracticeBodyDialog : public component::SingletonDialog<PracticeBodyDialog> {
public:
    PracticeBodyDialog() : SingletonDialog("PracticeBodyDialog") {}

    // ---- grade and step of a level (the item detail panel's body-training line) ----
    // Level n as grade pin and step jie: 0 is grade 1 step 0; else n / 8 + 1 and n % 8, a step
    // of 0 being step 8 of the grade below (8: grade 1 step 8; 9: grade 2 step 1).
    void ShowNum(int n) {
        if (n == 0) {
            pin = 1;
            jie = 0;
            return;
        }
        pin = n / 8 + 1;
        jie = n % 8;
        if (jie == 0) {
            jie = 8;
            pin -= 1;
        }
    }
    int pin = 0;
    int jie = 0;
    // Grade -> colour.
    std::map<int, int> Colour{{1, 0xE9E0C3}, {2, 0x66CC00}, {3, 0x0CBDFF}, {4, 0xC158F2}, {5, 0xFF8A18}};
    // ---- end of grade and step ----
};

}  // namespace ui::PracticeBody
