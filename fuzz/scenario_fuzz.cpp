// Scenario files: any text either parses into commands whose arguments have the shapes their
// command needs, or is refused with a line number.

#include "engine/app/Scenario.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const engine::ScenarioParseResult result = engine::ParseScenario(fuzz::Text(data, size));
    if (!result.ok()) {
        fuzz::Require(result.error.starts_with("line "), "an error without its line");
        return 0;
    }
    for (const engine::ScenarioCommand& command : result.commands) {
        for (size_t i = 0; i < command.args.size(); ++i) command.Number(i);
    }
    return 0;
}
