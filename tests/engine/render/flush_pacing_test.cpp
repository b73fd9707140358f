/*
 * Checks that renderer names of software rasterisers get a positive triangle count per flush and
 * that other names get 0.
 */
#include "engine/render/gl/flush_pacing.h"

#include <gtest/gtest.h>

namespace kr::gl {
namespace {

TEST(FlushPacing, OnlySoftwareRasterisersFlushMidFrame) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // LLVMPIPE requires the match to ignore case, and the Intel entry shows that the word Mesa
    // alone does not mean software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"LLVMPIPE", true},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"PowerVR Rogue GE8320", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        if (c.software) EXPECT_GT(TrianglesPerFlush(c.renderer), 0);
        else EXPECT_EQ(TrianglesPerFlush(c.renderer), 0);
    }
}

}  // namespace
}  // namespace kr::gl
