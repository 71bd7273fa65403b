// The throw scene's bodies and contact pairs, as the game's start-up creates them: the lane, the
// pinsetter's sweep bar, two balls and ten pins, then the 89 pairs with their override entries.
#pragma once

// Creates the bodies from Tenvale_res (paths relative to the base folder), places the lane at
// the origin, and keeps them in game_state.h's globals.
void sceneBodiesCreate(void);
// The contact pairs in the game's order.
void contactPairsCreate(void);
// Ball 1 aside, both balls and the pinsetter frozen.
void sceneBodiesPark(void);
