#pragma once
// The options panel on its own, for every scene that has the menu buttons: the sound, vibration
// and music switches, the rate and heroes buttons and the coming-soon notice, all wired to
// `buttons` (its panel, heading, return button and the three switches). The puzzle game's scene
// builds it through buildOptionsPanel(overlay, wiring); the car run builds it with its own
// ButtonsScript.
#include "puzzle/buttons_script.h"
#include "shared/ui_kit.h"

namespace outwit::content {

void buildOptionsPanel(ui::UiNode& overlay, ButtonsScript& buttons);

}  // namespace outwit::content
