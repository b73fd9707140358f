/*
 * Draws four bytes at a time from the operating system, a seeded mixer or a fixed list, and joins
 * them into integers low byte first. Callers get a source from Current(), which reads the one
 * process-wide pointer that SetCurrent() swaps and falls back to a shared system source while it
 * is null. That system source tries getrandom, then /dev/urandom, then std::random_device.
 */
#include "engine/platform/random_source.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/random.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/core/log.h"

namespace kr {
namespace {

// Returned by reference so that Current() and SetCurrent() share one slot. The pointer is not
// owned: a source must outlive its installation.
RandomSource*& Installed() {
    static RandomSource* source = nullptr;
    return source;
}

bool ReadUrandom(uint8_t* out, size_t size) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    return done == size;
}

}  // namespace

uint32_t RandomSource::NextUInt32() {
    const RandomBytes b = Next4Bytes();
    // Bytes 78 56 34 12 (hex) give 0x12345678 on any host byte order.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

RandomSource& RandomSource::Current() {
    static SystemRandomSource system;
    RandomSource* s = Installed();
    return s ? *s : system;
}

RandomSource* RandomSource::SetCurrent(RandomSource* source) {
    RandomSource* previous = Installed();
    Installed() = source;
    return previous;
}

RandomBytes SystemRandomSource::Next4Bytes() {
    RandomBytes out{};
    size_t done = 0;
#ifndef __EMSCRIPTEN__
    // The browser has no getrandom; its /dev/urandom below is crypto.getRandomValues.
    while (done < out.size()) {
        const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
#endif
    if (done == out.size()) return out;
    // A partial getrandom result is dropped here, as ReadUrandom refills the array from its first
    // byte. Where getrandom is compiled out, done is still 0 and every draw comes this way.
    if (ReadUrandom(out.data(), out.size())) return out;
    // Neither kernel source answered: keep the game going on the library's generator.
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("random source: getrandom and /dev/urandom failed ({}); using std::random_device",
                   std::strerror(errno));
    }
    static std::random_device device;
    const uint32_t v = device();
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

RandomBytes SeededRandomSource::Next4Bytes() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto v = uint32_t(z >> 32);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

ScriptedRandomSource::ScriptedRandomSource(std::vector<RandomBytes> draws) : draws_(std::move(draws)) {
    // An empty list would make the modulo in Next4Bytes divide by zero.
    if (draws_.empty()) draws_.push_back({0, 0, 0, 0});
}

ScriptedRandomSource ScriptedRandomSource::FromValues(const std::vector<uint32_t>& values) {
    std::vector<RandomBytes> draws;
    draws.reserve(values.size());
    for (uint32_t v : values) draws.push_back({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    return ScriptedRandomSource(std::move(draws));
}

// With three draws, the fourth call finds calls_ at 3, and 3 % 3 is index 0 again.
RandomBytes ScriptedRandomSource::Next4Bytes() { return draws_[calls_++ % draws_.size()]; }

}  // namespace kr
