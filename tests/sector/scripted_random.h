// A random source for the generator tests: it answers draws from a queue (0 when the
// queue is empty) and records the range of every draw, so a test states the values and
// checks their order.
#pragma once

#include "editor/sector/sector_generators.h"

#include <deque>
#include <vector>

namespace zv::test {

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : Values(values) {}
    int Below(int n) override
    {
        Ranges.push_back(n);
        if (Values.empty())
            return 0;
        const int v = Values.front();
        Values.pop_front();
        return v;
    }
    std::deque<int> Values;
    std::vector<int> Ranges;
};

} // namespace zv::test
