// What welding a flat mesh costs: paid once per mesh when the GL backend first uploads it.
#include <benchmark/benchmark.h>

#include "engine/render/flat_weld.h"
#include "engine/render/primitives.h"

namespace kr {
namespace {

// A sphere of state.range(0) segments and as many rings, without and with texture coordinates kept.
void BM_WeldSphere(benchmark::State& state) {
    PrimitiveOptions o;
    o.segments = static_cast<int>(state.range(0));
    o.rings = static_cast<int>(state.range(0));
    const MeshPtr mesh = MakePrimitive(PrimitiveType::Sphere, Vec3(1), o);
    const bool keepUv = state.range(1) != 0;
    size_t welded = 0;
    for (auto _ : state) {
        auto w = WeldFlatTriangles(mesh->vertices(), mesh->indices(), keepUv);
        welded = w ? w->vertices.size() : 0;
        benchmark::DoNotOptimize(welded);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mesh->triangleCount()));
    state.counters["vertices_in"] = static_cast<double>(mesh->vertices().size());
    state.counters["vertices_out"] = static_cast<double>(welded);
}
BENCHMARK(BM_WeldSphere)->Args({12, 0})->Args({12, 1})->Args({48, 0});

}  // namespace
}  // namespace kr
