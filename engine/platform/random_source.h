#pragma once
// A cryptographic random source: four fresh bytes from the operating system per draw.
// Game code asks RandomSource::Current(); tests install a ScriptedRandomSource so that
// every draw is known in advance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kr {

using RandomBytes = std::array<uint8_t, 4>;

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual RandomBytes Next4Bytes() = 0;

    // The four bytes read as a little-endian integer.
    uint32_t NextUInt32();
    int32_t NextInt32() { return static_cast<int32_t>(NextUInt32()); }

    // The system source unless a test installed another.
    static RandomSource& Current();
    // Installs a source (null restores the system one); returns the one it replaces.
    static RandomSource* SetCurrent(RandomSource* source);
};

// getrandom(2); /dev/urandom where that call is missing.
class SystemRandomSource final : public RandomSource {
public:
    RandomBytes Next4Bytes() override;
};

// Hands out a fixed list of draws in order and starts again after the last one.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<RandomBytes> draws);
    // Each value is handed out as its four little-endian bytes.
    static ScriptedRandomSource FromValues(const std::vector<uint32_t>& values);

    RandomBytes Next4Bytes() override;
    size_t calls() const { return calls_; }

private:
    std::vector<RandomBytes> draws_;
    size_t calls_ = 0;
};

// A repeatable stream from a seed (splitmix64), for runs asked to repeat (--seed) and for
// tests that play whole races: the same seed gives the same draws.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed) : state_(seed) {}
    RandomBytes Next4Bytes() override;

private:
    uint64_t state_;
};

class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) : previous_(RandomSource::SetCurrent(&source)) {}
    ~ScopedRandomSource() { RandomSource::SetCurrent(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

}  // namespace kr
