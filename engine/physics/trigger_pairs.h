#pragma once
// TriggerPairs: which collider pairs touch, step after step, so that a pair reports its
// entry once and again only after it has stopped touching for a whole step.
//
//   pairs.BeginStep();
//   if (pairs.Touch(a, b)) ... a new overlap: deliver OnTriggerEnter
//   pairs.EndStep();        // pairs not touched this step are forgotten
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace kr {

class TriggerPairs {
public:
    void BeginStep() { ++step_; }
    // Marks (a, b) as touching in this step; true when it did not touch in the previous one.
    // atRest: they overlap where they now stand (not only somewhere along a sweep).
    bool Touch(uint64_t a, uint64_t b, bool atRest = true);
    void EndStep();
    // Marks as touching in this step every pair that overlapped at rest in the previous
    // one and for which still(a, b) holds, without reporting it again.
    template <typename F>
    void KeepIf(F still) {
        for (auto& [key, touch] : pairs_)
            if (touch.step + 1 == step_ && touch.atRest && still(key.lo, key.hi)) touch.step = step_;
    }
    // Forgets every pair with this collider (it left the world).
    void Remove(uint64_t collider);
    void Clear() { pairs_.clear(); }

    bool Touching(uint64_t a, uint64_t b) const;
    // Marked as touching in the current step already.
    bool TouchedThisStep(uint64_t a, uint64_t b) const;
    size_t size() const { return pairs_.size(); }

private:
    struct Key {
        uint64_t lo, hi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + (k.lo << 6)); }
    };
    static Key MakeKey(uint64_t a, uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }

    struct PairState {
        uint64_t step;  // the last step it touched
        bool atRest;    // in that step, where the shapes stood at its end
    };
    std::unordered_map<Key, PairState, KeyHash> pairs_;
    uint64_t step_ = 0;
};

}  // namespace kr
