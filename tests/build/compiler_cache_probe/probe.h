/*
 * Gives its includers the factor and the function that uses it.
 */
#pragma once

inline constexpr int kFactor = 2;
int Doubled(int value);
