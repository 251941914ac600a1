/*
 * Both definitions have empty bodies, so neither call changes any state.
 */
#include "platform/tween.h"

void Tweens::Tick(float) {}
void Tweens::KillAll(bool) {}
