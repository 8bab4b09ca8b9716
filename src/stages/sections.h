// The eighteen section objects, one in each gameplay room, rooms 4 to 21.
// Twelve are ordinary sections whose tables are in stage_sections.cpp; the six
// boss rooms (6, 10, 14, 18, 20, 21) share the boss-room start.
#pragma once
#include "stages/section.h"

namespace tb {

#define TB_ORDINARY_SECTION(Name)                       \
    class Name : public OrdinarySection {               \
        TB_OBJECT(Name, OrdinarySection)                \
    public:                                             \
        const SectionRoom& room_table() const override; \
    };

TB_ORDINARY_SECTION(o_stage0a)  // room 4, stage 1
TB_ORDINARY_SECTION(o_stage0b)  // room 5
TB_ORDINARY_SECTION(o_stage1a)  // room 7, stage 2
TB_ORDINARY_SECTION(o_stage1b)  // room 8
TB_ORDINARY_SECTION(o_stage1c)  // room 9
TB_ORDINARY_SECTION(o_stage2a)  // room 11, stage 3
TB_ORDINARY_SECTION(o_stage2b)  // room 12
TB_ORDINARY_SECTION(o_stage2c)  // room 13
TB_ORDINARY_SECTION(o_stage3a)  // room 15, stage 4
TB_ORDINARY_SECTION(o_stage3b)  // room 16
TB_ORDINARY_SECTION(o_stage3c)  // room 17
TB_ORDINARY_SECTION(o_stage4a)  // room 19, stage 5
#undef TB_ORDINARY_SECTION

// The six boss rooms: stages/boss_room.h.

}  // namespace tb
