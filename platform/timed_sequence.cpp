/*
 * Both scheduler operations have empty bodies here, so calling them does nothing.
 */
#include "platform/timed_sequence.h"

void TimedSequences::Tick(float) {}
void TimedSequences::StopAll() {}
