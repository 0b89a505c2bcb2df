#pragma once

// How the soak runs of both editions choose their next action: at random, some more often than
// others.

#include <array>
#include <cstddef>
#include <random>
#include <utility>

namespace tavolix::testing {

// One of the items, each as often as its share of the weights' sum (the weights are positive).
// Takes one number from `random`, so that a seed repeats the picks.
template <typename Item, std::size_t N, typename Random>
const Item& PickWeighted(const std::array<std::pair<int, Item>, N>& items, Random& random) {
    static_assert(N > 0);
    int sum = 0;
    for (const auto& [weight, item] : items) {
        sum += weight;
    }
    int roll = std::uniform_int_distribution<int>(0, sum - 1)(random);
    for (const auto& [weight, item] : items) {
        if (roll < weight) {
            return item;
        }
        roll -= weight;
    }
    return items.back().second;
}

}  // namespace tavolix::testing
