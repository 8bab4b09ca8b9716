/*
 * Draws both credit lines centred on one x, at separate heights.
 */
#include "frontend/screen.h"

#include "core/common.h"

namespace tb {

void show_credits(double x, double zh_y, double en_y) {
    show_zh_text(x, zh_y, credit_zh, fa_center, c_cyan);
    show_en_text(x, en_y, credit_en, fa_center, c_yellow);
}

}  // namespace tb
