#pragma once

// Hand corrections to the layer rule, kept in tools/flags/overrides.json (its format is in
// tools/flags/README.md). Every correction names its flag and says why.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/flags/Colour.h"

namespace flags {

struct FlagOverrides {
    std::vector<std::pair<Rgb, Rgb>> snap;  // a part's colour -> the colour it is taken for
    std::vector<Rgb> decoration;            // candidate layers of these colours stay decoration
    std::vector<Rgb> merge;                 // every layer of one of these colours becomes one
    bool country = true;                    // false: an organisation, a region, a placeholder
};

class Overrides {
public:
    // The corrections of one flag; none for a flag the file does not name.
    const FlagOverrides& For(std::string_view flag) const;

    // nullopt, with a log line naming the file and the entry, when the text is not valid.
    static std::optional<Overrides> Parse(std::string_view json, std::string_view file);
    static std::optional<Overrides> Load(const std::string& path);

private:
    std::map<std::string, FlagOverrides, std::less<>> flags_;
};

}  // namespace flags
