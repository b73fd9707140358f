/*
 * Keeps one process-wide list of passes it does not own, sorted on insertion.
 */
#include "engine/render/render_pass.h"

#include <algorithm>

namespace kr {
namespace {
std::vector<RenderPass*>& Passes() {
    static std::vector<RenderPass*> passes;
    return passes;
}
}  // namespace

void RenderPasses::Add(RenderPass* pass) {
    auto& list = Passes();
    if (!pass || std::find(list.begin(), list.end(), pass) != list.end()) return;
    list.push_back(pass);
    // Stable, so passes of equal order keep the sequence they were added in; an order() that
    // changes later takes effect only at the next successful Add.
    std::stable_sort(list.begin(), list.end(), [](RenderPass* a, RenderPass* b) { return a->order() < b->order(); });
}

void RenderPasses::Remove(RenderPass* pass) {
    auto& list = Passes();
    list.erase(std::remove(list.begin(), list.end(), pass), list.end());
}

const std::vector<RenderPass*>& RenderPasses::All() { return Passes(); }

}  // namespace kr
