#pragma once

#include <QList>
#include <cstdint>
#include <random>
#include <utility>

namespace ordavia::bench {

// Draws from std::mt19937 only, never from a library distribution, whose
// results differ between standard libraries: the same seed gives the same
// school and the same stress run on every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_rng(seed) {}
    int below(int n) { return int(m_rng() % std::uint32_t(n)); }
    bool percent(int p) { return below(100) < p; }
    template <class T>
    void shuffle(QList<T>& v) {
        for (qsizetype i = v.size() - 1; i > 0; --i) std::swap(v[i], v[below(int(i) + 1)]);
    }
    template <class T>
    const T& pick(const QList<T>& v) {
        return v[below(int(v.size()))];
    }

private:
    std::mt19937 m_rng;
};

}  // namespace ordavia::bench
