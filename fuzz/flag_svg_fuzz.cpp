// A flag's SVG through the renderer: parsed, rasterised whole and layer by layer.

#include "engine/render/Svg.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const auto svg = engine::SvgDocument::FromText(fuzz::Text(data, size), "flag.svg");
    if (!svg)
        return 0;
    svg->Render(48, 32);
    const std::string ids[] = {"#L1-0", "#L2-0", "missing"};
    svg->RenderElements(ids, 48, 32);
    svg->HasElement("L1-0");
    return 0;
}
