/*
 * Holds the frame clock's shared values, which Reset returns to the same values they are
 * initialised with.
 */
#include "platform/core/time.h"

float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
int Time::frameCount = 0;

void Time::Reset() {
  timeScale = 1.0f;
  deltaTime = unscaledDeltaTime = 0.0f;
  time = unscaledTime = 0.0;
  frameCount = 0;
}
