// The second player's hero: the first's in everything but its depth and the
// shots it fires.
#pragma once
#include "player/o_corvel.h"

namespace tb {

class o_corvel2 : public o_corvel {
    TB_OBJECT(o_corvel2, o_corvel)
public:
    void on_create() override;
};

}  // namespace tb
