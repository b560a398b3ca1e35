// The command line: the input is the arguments, separated by NUL bytes. Parsing never exits or
// throws; it gives options or a message.

#include <vector>

#include "engine/app/CommandLine.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string_view> args;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos)
            end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const engine::CommandLineResult result = engine::ParseCommandLine(args);
    if (result.ok()) {
        fuzz::Require(result.options.size.width > 0 && result.options.size.height > 0,
                      "a size of nothing");
    }
    return 0;
}
