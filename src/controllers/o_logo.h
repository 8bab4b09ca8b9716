// The start-up object of the first room: seeds the random numbers, makes the
// persistent controllers and after the logo's 200 steps enters the title.
#pragma once
#include "controllers/controller.h"
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

class o_logo : public Instance {
    TB_OBJECT(o_logo, Instance)
public:
    void on_create() override;
    void on_alarm(int index) override;
};

inline o_logo* logo_ctrl() { return controller<o_logo>(); }

}  // namespace tb
