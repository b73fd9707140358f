// The saved view stack's reader: a page.bin through the parser, with class names checked
// the way the view stack checks them against its presenters.
#include "fuzz_support.h"
#include "game/ui/page_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    const std::string_view text = fuzz::AsText(data, size);
    if (text.size() > kMaxPageFileBytes) return 0;  // the view stack never reads such a file
    ParsePageFile(text, [](const std::string& className) { return className.size() % 2 == 0; });
    return 0;
}
