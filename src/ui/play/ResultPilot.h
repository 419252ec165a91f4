#pragma once
// The headless bot's hands on the result dialog: it continues while the wallet pays for it,
// takes the advert when its gold could make up the price, and restarts otherwise. Like a player on a keyboard or pad, it only moves the focus with the
// arrow keys and presses Enter; it never calls the dialog.
#include "engine/input/Input.h"

namespace result_pilot {

// Fills this tick's command when the result dialog is up (or an advert over it) and returns
// true; false leaves the tick to the road bot.
bool Fill(engine::InputCommand& cmd);

}  // namespace result_pilot
