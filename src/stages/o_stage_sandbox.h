// The sandbox room's section object: a gameplay room to try the heroes in,
// outside the room chain. Its bounds are the whole room, it plays no music,
// and the heroes start standing where the room places it.
#pragma once
#include "controllers/o_stage.h"

namespace tb {

class o_stage_sandbox : public o_stage {
    TB_OBJECT(o_stage_sandbox, o_stage)
public:
    void on_create() override;
};

}  // namespace tb
