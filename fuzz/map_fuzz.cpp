// assets/map.json (the world map's outlines, triangles and colliders): checked on load.

#include "fuzz/Fuzz.h"
#include "game/map/MapShapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    game::ParseMapShapes(fuzz::Text(data, size), "map.json");
    return 0;
}
