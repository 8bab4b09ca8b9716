// The display controller: loads the two text fonts, fixes the picture's
// resolution, sizes and centres the window, and gives view 0 its camera size
// in every room. Placed once by the first room and persistent.
#pragma once
#include "controllers/controller.h"
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

enum class FontId : int;  // the renderer's font handle

class o_view : public Instance {
    TB_OBJECT(o_view, Instance)
public:
    FontId en = FontId(-1);  // Latin text
    FontId zh = FontId(-1);  // Chinese text

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_room_start() override;
    void dump_vars(VarWriter& out) const override;
};

inline o_view* view_ctrl() { return controller<o_view>(); }

}  // namespace tb
