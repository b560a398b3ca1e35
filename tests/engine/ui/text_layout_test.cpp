#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

// Every character is half the pixel size wide; bold ones a full size, so runs differ.
class FixedWidth : public TextMeasurer {
public:
    FaceMetrics Metrics(const FaceKey& face) override {
        float size = static_cast<float>(face.pixelSize);
        return {size * 0.8f, size * 0.2f, size * 1.25f};
    }
    float Width(const FaceKey& face, std::string_view text) override {
        return CharWidth(face) * static_cast<float>(text.size());
    }
    std::size_t Fit(const FaceKey& face, std::string_view text, float maxWidth) override {
        auto count = static_cast<std::size_t>(std::max(0.0f, maxWidth) / CharWidth(face));
        return std::clamp<std::size_t>(count, 1, text.size());
    }

private:
    static float CharWidth(const FaceKey& face) {
        return static_cast<float>(face.pixelSize) * (face.bold ? 1.0f : 0.5f);
    }
};

const FaceKey kRegular{20};
const FaceKey kBold{20, true};

// The lines as text, '|' between lines, trailing spaces dropped.
std::string Lines(const TextBlock& block) {
    std::string out;
    for (const PlacedLine& line : block.lines) {
        if (&line != &block.lines.front())
            out += "|";
        std::string text;
        for (const PlacedPiece& piece : line.pieces) text += piece.text;
        out += text.substr(0, text.find_last_not_of(' ') + 1);
    }
    return out;
}

TEST(TextLayoutTest, BreaksAtNewlinesAndAtSpacesOrHyphensBeforeTheWidthIsPassed) {
    const struct {
        const char* text;
        float maxWidth;
        const char* lines;
    } cases[] = {
        {"aaa bbb ccc", 75, "aaa bbb|ccc"},  // "aaa bbb" is 70 pixels
        {"aaa bbb ccc", 70, "aaa bbb|ccc"},  // exactly full still fits
        {"aaa bbb ccc", Mathf::Infinity, "aaa bbb ccc"},
        {"aaa    bbb", 50, "aaa|bbb"},        // the spaces at a wrap are dropped
        {"abcdefghij", 35, "abc|def|ghi|j"},  // a word wider than the line is cut
        {"aa bbbbbbb", 40, "aa|bbbb|bbb"},
        {"a\n\nb", Mathf::Infinity, "a||b"},
        {"x\n", Mathf::Infinity, "x|"},
        {"ab", 1, "a|b"},  // even one character too wide still goes on a line of its own
        {"dark-orange", Mathf::Infinity, "dark-orange"},
        {"dark-orange", 60, "dark-|orange"},  // after the hyphen, which stays on its line
        {"aa bb-cc", 60, "aa bb-|cc"},
        {"-5 x", 20, "-5|x"},  // a leading minus is no place to break
    };
    FixedWidth measurer;
    for (const auto& c : cases) {
        LayoutRun run{c.text, kRegular, Color::white};
        LayoutSettings settings;
        settings.maxWidth = c.maxWidth;
        EXPECT_EQ(Lines(LayoutText({&run, 1}, settings, measurer)), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, AWordSpanningRunsWrapsAsOneAndKeepsEachRunsWidth) {
    FixedWidth measurer;
    const LayoutRun runs[] = {{"xx ab", kRegular, Color::white}, {"cd", kBold, Color::red}};
    LayoutSettings settings;
    settings.maxWidth = 70;  // "xx abcd" would be 30 + 20 + 40 = 90
    TextBlock block = LayoutText(runs, settings, measurer);
    ASSERT_EQ(Lines(block), "xx|abcd");
    const PlacedLine& second = block.lines[1];
    ASSERT_EQ(second.pieces.size(), 2u);
    EXPECT_EQ(second.pieces[1].run, 1);
    EXPECT_FLOAT_EQ(second.pieces[1].x, 20);
    EXPECT_FLOAT_EQ(second.width, 60);
}

TEST(TextLayoutTest, AlignsLinesInTheWidestAndStacksThemByTheirTallestFace) {
    FixedWidth measurer;
    const LayoutRun runs[] = {{"aaaa\nbb ", kRegular, Color::white},
                              {"c", FaceKey{40}, Color::white}};
    LayoutSettings settings;
    settings.alignX = 0.5f;
    settings.lineSpacing = 2.0f;
    TextBlock block = LayoutText(runs, settings, measurer);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_FLOAT_EQ(block.width, 50);  // "bb c" = 20 + 10 + 20
    EXPECT_FLOAT_EQ(block.lines[0].pieces[0].x, 5);
    EXPECT_FLOAT_EQ(block.lines[1].pieces[0].x, 0);
    EXPECT_FLOAT_EQ(block.lines[0].baseline, 16);
    // The second line starts two line skips of 20 px down and is as tall as its 40 px face.
    EXPECT_FLOAT_EQ(block.lines[1].baseline, 50 + 32);
    EXPECT_FLOAT_EQ(block.height, 50 + 50);

    settings.maxHeight = 60;  // the second line's bottom (50 + 40) no longer fits
    EXPECT_EQ(Lines(LayoutText(runs, settings, measurer)), "aaaa");
}

TEST(TextLayoutTest, LeadingSpacesOfALineStayAfterANewline) {
    FixedWidth measurer;
    LayoutRun run{"a\n  b", kRegular, Color::white};
    TextBlock block = LayoutText({&run, 1}, {}, measurer);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_FLOAT_EQ(block.lines[1].pieces[0].x, 20);
    EXPECT_FLOAT_EQ(block.lines[1].width, 30);
}

}  // namespace
}  // namespace engine::ui
