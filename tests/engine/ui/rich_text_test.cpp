/*
 * Checks how marked-up text is split into runs of one style each. Every input goes through
 * ParseRichText, and Describe flattens the runs to one string, so a table row shows text, style
 * and run borders together.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

// A compact picture of the runs: "[text|#RRGGBB|s36|b|i]" with only the fields that are set.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        out += "[" + run.text;
        if (run.style.color)
            out += "|#" + run.style.color->ToHexRGBA();
        // The cast drops any fraction, so sizes are compared as whole numbers.
        if (run.style.size)
            out += "|s" + std::to_string(static_cast<int>(*run.style.size));
        if (run.style.bold)
            out += "|b";
        if (run.style.italic)
            out += "|i";
        out += "]";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsAndKeepsMalformedOnesAsText) {
    // An inner colour or size gives way to the outer one when it closes: in the size case c
    // returns to 20. Different kinds of tag close independently, so </b> may come before </i>. Six
    // colour digits mean full alpha, hence the added FF. Empty input gives no runs at all, and a
    // rejected tag stays in the same run as the text around it.
    const struct {
        const char* input;
        const char* runs;
    } cases[] = {
        {"plain", "[plain]"},
        {"", ""},
        {"a<color=#FF0000>red</color>b", "[a][red|#FF0000FF][b]"},
        {"<color=#00FF0080>half</color>", "[half|#00FF0080]"},
        {"score \n <size=36>12", "[score \n ][12|s36]"},  // left open: lasts to the end
        {"<color=#FFB931>{0}", "[{0}|#FFB931FF]"},
        {"<b>x<i>y</b>z</i>", "[x|b][y|b|i][z|i]"},
        {"<size=20>a<size=40>b</size>c</size>d", "[a|s20][b|s40][c|s20][d]"},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         "[r|#FF0000FF][b|#0000FFFF][r|#FF0000FF]"},
        // Malformed or unknown: shown as written.
        {"<color=#GG0000>x", "[<color=#GG0000>x]"},
        {"<color=#12345>x", "[<color=#12345>x]"},
        {"<color=FF0000>x", "[<color=FF0000>x]"},
        {"<size=abc>x", "[<size=abc>x]"},
        {"<size=-3>x", "[<size=-3>x]"},
        {"<size=>x", "[<size=>x]"},
        {"<blink>x</blink>", "[<blink>x</blink>]"},
        {"x</color>", "[x</color>]"},
        {"</b=1>", "[</b=1>]"},
        {"a < b", "[a < b]"},
        {"1 < 2 <b>3</b>", "[1 < 2 ][3|b]"},
        {"<b", "[<b]"},
    };
    for (const auto& c : cases) {
        // Describe returns a std::string, so this compares characters, not pointers.
        EXPECT_EQ(Describe(ParseRichText(c.input)), c.runs) << c.input;
    }
}

}  // namespace
}  // namespace engine::ui
