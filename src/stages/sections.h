// The eighteen section objects, one in each gameplay room, rooms 4 to 21.
// Twelve are ordinary sections whose tables are in stage_sections.cpp; the six
// boss rooms (6, 10, 14, 18, 20, 21) share the boss-room start.
#pragma once
#include "stages/o_stage0c.h"
#include "stages/o_stage3d.h"
#include "stages/section.h"

namespace tb {

#define TB_ORDINARY_SECTION(Name)                                   \
    class Name : public OrdinarySection {                           \
        TB_OBJECT(Name, OrdinarySection)                            \
    public:                                                         \
        const SectionRoom& room_table() const override;             \
    };

TB_ORDINARY_SECTION(o_stage0a)   // room 4, stage 1
TB_ORDINARY_SECTION(o_stage0b)   // room 5
TB_ORDINARY_SECTION(o_stage1a)   // room 7, stage 2
TB_ORDINARY_SECTION(o_stage1b)   // room 8
TB_ORDINARY_SECTION(o_stage1c)   // room 9
TB_ORDINARY_SECTION(o_stage2a)   // room 11, stage 3
TB_ORDINARY_SECTION(o_stage2b)   // room 12
TB_ORDINARY_SECTION(o_stage2c)   // room 13
TB_ORDINARY_SECTION(o_stage3a)   // room 15, stage 4
TB_ORDINARY_SECTION(o_stage3b)   // room 16
TB_ORDINARY_SECTION(o_stage3c)   // room 17
TB_ORDINARY_SECTION(o_stage4a)   // room 19, stage 5
#undef TB_ORDINARY_SECTION

#define TB_BOSS_SECTION(Name)                                       \
    class Name : public BossSection {                               \
        TB_OBJECT(Name, BossSection)                                \
    public:                                                         \
        const BossRoom& boss_room() const override;                 \
    };

// o_stage0c (room 6, end of stage 1) runs the whole boss-room frame: stages/o_stage0c.h.
TB_BOSS_SECTION(o_stage1d)   // room 10, end of stage 2
TB_BOSS_SECTION(o_stage2d)   // room 14, end of stage 3
// o_stage3d (room 18, end of stage 4) fights the pair on the frame: stages/o_stage3d.h.
// o_stage4b and o_stage4c (rooms 20 and 21, stage 5) too: stages/o_stage4b.h, stages/o_stage4c.h.
#undef TB_BOSS_SECTION

}  // namespace tb
