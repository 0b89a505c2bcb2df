/*
 * Doubles a number by the factor that probe.h sets.
 */
#include "probe.h"

int Doubled(int value) { return value * kFactor; }
