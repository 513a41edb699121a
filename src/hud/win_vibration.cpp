/*
 * Tests the motor, the Game and the player's setting afresh at each win; one missing means no
 * buzz.
 */
#include "hud/win_vibration.hpp"

#include "game/game.hpp"
#include "platform/vibrator.hpp"

namespace vistaloom {

void WinVibration::OnWin() const {
    const Game* game = Game::instance;
    if (vibrator != nullptr && game != nullptr && game->PlayerData().playerSettings.vibration) {
        vibrator->Vibrate(PATTERN);
    }
}

}  // namespace vistaloom
