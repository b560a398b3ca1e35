#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

class TextTest : public UiTest {
protected:
    Text* MakeText(Rect rect, std::string content, int size = 32) {
        if (!canvas)
            canvas = MakeCanvas("canvas");
        auto* text = MakeElement("label", canvas, rect)->AddComponent<Text>();
        text->SetFontSize(size);
        text->SetText(std::move(content));
        return text;
    }
    // The bounds of the pixels that are not black inside `area`, and whether one is `colour`.
    Rect InkBounds(Rect area, Rgba8 colour, bool* found) {
        const engine::Image frame = renderer->ReadPixels();
        float x0 = area.xMax(), y0 = area.yMax(), x1 = area.x, y1 = area.y;
        *found = false;
        for (int y = int(area.y); y < int(area.yMax()); ++y) {
            for (int x = int(area.x); x < int(area.xMax()); ++x) {
                Rgba8 pixel = frame.At(x, frame.height - 1 - y);
                if (pixel == kBlack)
                    continue;
                *found = *found || pixel == colour;
                x0 = std::min(x0, float(x));
                y0 = std::min(y0, float(y));
                x1 = std::max(x1, float(x + 1));
                y1 = std::max(y1, float(y + 1));
            }
        }
        return x1 > x0 ? Rect::MinMaxRect(x0, y0, x1, y1) : Rect{};
    }

    Canvas* canvas = nullptr;
};

TEST_F(TextTest, ThePictureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    Text* text = MakeText({0, 0, 400, 100}, "Hello");
    Step();
    const Texture* first = text->texture().get();
    ASSERT_NE(first, nullptr);
    Step(3);
    EXPECT_EQ(text->texture().get(), first);

    // Alpha and tints are applied when drawing.
    text->SetColor(Color::white.WithAlpha(0.5f));
    text->SetTint(Color{0.5f, 0.5f, 0.5f, 1});
    Step();
    EXPECT_EQ(text->texture().get(), first);

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { text->SetText("Hello!"); }},
        {"colour", [&] { text->SetColor(Color::red.WithAlpha(0.5f)); }},
        {"size", [&] { text->SetFontSize(40); }},
        {"width",
         [&] {
             text->rectTransform()->SetSizeDelta({300, 100});
         }},
        {"scale", [&] { text->transform()->SetLocalScale(2); }},
    };
    for (const auto& c : changes) {
        const Texture* before = text->texture().get();
        c.apply();
        Step();
        EXPECT_NE(text->texture().get(), before) << c.change;
    }
}

// An outline's copies, or one label on several buttons: texts alike make one picture between
// them; one unlike in any part of its look makes its own.
TEST_F(TextTest, TextsAlikeShareOnePicture) {
    Text* first = MakeText({0, 0, 400, 100}, "Côte d'Ivoire");
    Text* alike = MakeText({0, 200, 400, 100}, "Côte d'Ivoire");
    Text* otherColour = MakeText({0, 400, 400, 100}, "Côte d'Ivoire");
    otherColour->SetColor(Color::red);
    Step();
    ASSERT_NE(first->texture(), nullptr);
    EXPECT_EQ(alike->texture(), first->texture());
    EXPECT_NE(otherColour->texture(), first->texture());

    alike->SetText("Côte d'Ivoire!");
    Step();
    EXPECT_NE(alike->texture(), first->texture());
}

TEST_F(TextTest, ShrinkingALittleDrawsThePictureItHasAndGrowingMakesItAgain) {
    Text* text = MakeText({0, 0, 400, 100}, "Breathing");
    Step();
    const Texture* first = text->texture().get();
    ASSERT_NE(first, nullptr);
    text->transform()->SetLocalScale(0.92f);  // a button breathing
    Step();
    EXPECT_EQ(text->texture().get(), first);
    for (const float scale : {0.5f, 1.1f}) {  // far smaller, or larger: made again
        const Texture* before = text->texture().get();
        text->transform()->SetLocalScale(scale);
        Step();
        EXPECT_NE(text->texture().get(), before) << scale;
    }
}

TEST_F(TextTest, DrawsInItsColourWhereItsAlignmentPutsIt) {
    Text* left = MakeText({0, 500, 540, 200}, "Flags", 48);
    left->SetColor(Color::red);
    left->SetAlignment(TextAnchor::UpperLeft);
    Text* right = MakeText({0, 100, 540, 200}, "Flags", 48);
    right->SetColor(Color::green);
    right->SetAlignment(TextAnchor::LowerRight);
    Step();

    bool red = false, green = false;
    Rect upper = InkBounds({0, 500, 540, 200}, kRed, &red);
    EXPECT_LT(upper.x, 10);
    EXPECT_GT(upper.yMax(), 680);
    Rect lower = InkBounds({0, 100, 540, 200}, kGreen, &green);
    EXPECT_GT(lower.xMax(), 530);
    EXPECT_LT(lower.y, 120);
    EXPECT_NEAR(lower.width, upper.width, 1);
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}

TEST_F(TextTest, IsRenderedAtThePixelSizeItLandsAt) {
    canvas = MakeCanvas("canvas");
    canvas->gameObject()->AddComponent<CanvasScaler>();  // 1080 x 1920 on 540 x 960: half size
    Text* text = MakeText({0, 0, 1080, 400}, "Mauritius", 96);
    Step();
    ASSERT_NE(text->texture(), nullptr);
    // 96 units at a scale of one half: drawn from a 48-pixel face, not a shrunk 96-pixel one.
    EXPECT_NEAR(text->texture()->height(), 48 * 1.36f, 6);
    EXPECT_NEAR(text->preferredWidth() * canvas->scaleFactor(), float(text->texture()->width()), 2);
}

TEST_F(TextTest, WrapsAtItsWidthAndAFitterTakesItsPreferredHeight) {
    Text* text = MakeText({0, 0, 200, 10}, "one two three four five six", 32);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    float oneLine = MakeText({0, 0, 200, 10}, "one", 32)->preferredHeight();
    EXPECT_GT(text->preferredWidth(), 200);
    EXPECT_NEAR(text->preferredHeight(), 3 * oneLine, 1);

    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Step();
    EXPECT_NEAR(text->rectTransform()->rect().height, 3 * oneLine, 1);

    // Unwrapped, the same text stays on one line.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_NEAR(text->preferredHeight(), oneLine, 1);
}

TEST_F(TextTest, BestFitShrinksToTheLargestSizeThatFitsAndNeverBreaksAWord) {
    struct Case {
        const char* text;
        Rect rect;
        int minSize;
        bool shrinks;
    };
    const Case cases[] = {
        {"Chad", {0, 0, 400, 60}, 10, false},                                // fits as it is
        {"Saint Vincent and the Grenadines", {0, 300, 320, 50}, 10, true},   // one line, smaller
        {"Saint Vincent and the Grenadines", {0, 100, 200, 120}, 10, true},  // wraps, then fits
        {"Pretoria, Bloemfontein, Cape Town", {0, 400, 330, 45}, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* text = MakeText(c.rect, c.text, 40);
        text->SetBestFit(true, c.minSize);
        text->SetAlignment(TextAnchor::MiddleCenter);
        Step();
        ASSERT_NE(text->texture(), nullptr);
        EXPECT_EQ(text->appliedFontSize() < 40, c.shrinks);
        EXPECT_GE(text->appliedFontSize(), c.minSize);
        EXPECT_LE(float(text->texture()->width()), c.rect.width + 1);
        EXPECT_LE(float(text->texture()->height()), c.rect.height + 1);
        Object::Destroy(text->gameObject());
        Step();
    }
}

TEST_F(TextTest, BestFitStopsAtItsMinimumSize) {
    Text* text = MakeText({0, 0, 60, 20}, "Bosnia and Herzegovina", 40);
    text->SetBestFit(true, 18);
    Step();
    EXPECT_EQ(text->appliedFontSize(), 18);
}

// What a screen checks of its labels: the picture inside the rectangle and the whole text in it.
TEST_F(TextTest, ATextKnowsWhetherItsLastPictureShowsAllOfIt) {
    struct Case {
        const char* text;
        Vector2 size;
        bool bestFit;
        bool whole;
    };
    const Case cases[] = {
        {"Cocos (Keeling) Islands", {680, 112}, false, true},
        {"Guatemalan quetzal", {520, 96}, false, false},  // wraps, and its second line is dropped
        {"Guatemalan quetzal", {520, 96}, true, true},
        {"Saint Vincent and the Grenadines", {320, 50}, true, true},
        {"Bosnia and Herzegovina", {60, 30}, true, false},  // too long even at its minimum
    };
    // On a canvas at its own size and on one drawn at half the size, as on a small phone.
    for (const float scale : {1.0f, 0.5f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.text << " at scale " << scale);
            Text* text = MakeText({0, 0, c.size.x, c.size.y}, c.text, 56);
            text->transform()->parent()->SetLocalScale(scale);
            text->SetBestFit(c.bestFit, 18);
            text->SetAlignment(TextAnchor::MiddleRight);
            Step();
            EXPECT_EQ(text->drawnWhole(), c.whole);
            const Rect drawn = text->drawnRect();
            const Rect area = text->rectTransform()->rect();
            ASSERT_GT(drawn.width, 0);
            EXPECT_GE(drawn.x, area.x - 0.5f);
            EXPECT_LE(drawn.xMax(), area.xMax() + 0.5f);
            EXPECT_LE(drawn.yMax(), area.yMax() + 0.5f);
            text->transform()->parent()->SetLocalScale(1);
            Object::Destroy(text->gameObject());
            Step();
        }
    }
}

// An outline is part of the one picture: the text stays where it was, drawn in its own colour,
// with a rim of the outline's colour around it and reaching past its rectangle by the rim's width.
TEST_F(TextTest, AnOutlineIsBakedIntoItsPictureAroundTheTextLeftInPlace) {
    Text* plain = MakeText({40, 500, 460, 120}, "Tuvalu", 64);
    plain->SetColor(Color::white);
    plain->SetAlignment(TextAnchor::MiddleCenter);
    Text* outlined = MakeText({40, 200, 460, 120}, "Tuvalu", 64);
    outlined->SetColor(Color::white);
    outlined->SetAlignment(TextAnchor::MiddleCenter);
    outlined->SetOutline(Color::red, 4);
    Step();
    ASSERT_NE(plain->texture(), nullptr);
    ASSERT_NE(outlined->texture(), nullptr);
    EXPECT_NE(outlined->texture(), plain->texture());
    EXPECT_EQ(outlined->texture()->width(), plain->texture()->width() + 8);
    EXPECT_EQ(outlined->texture()->height(), plain->texture()->height() + 8);
    const Rect a = plain->drawnRect(), b = outlined->drawnRect();
    EXPECT_FLOAT_EQ(b.x, a.x);
    EXPECT_FLOAT_EQ(b.y, a.y);
    EXPECT_FLOAT_EQ(b.width, a.width);

    bool white = false, red = false;
    const Rect ink = InkBounds({40, 500, 460, 120}, kWhite, &white);
    const Rect rimmed = InkBounds({0, 160, 540, 200}, kRed, &red);
    EXPECT_TRUE(white);
    EXPECT_TRUE(red);
    // The same text 300 units lower, grown by the rim on every side.
    EXPECT_NEAR(rimmed.x, ink.x - 4, 1);
    EXPECT_NEAR(rimmed.xMax(), ink.xMax() + 4, 1);
    EXPECT_NEAR(rimmed.y, ink.y - 300 - 4, 1);
    EXPECT_NEAR(rimmed.yMax(), ink.yMax() - 300 + 4, 1);
    // The glyphs themselves are still white over the rim.
    bool whiteInside = false;
    InkBounds({40, 200, 460, 120}, kWhite, &whiteInside);
    EXPECT_TRUE(whiteInside);

    outlined->SetOutline(Color::red, 0);
    Step();
    EXPECT_EQ(outlined->texture()->width(), plain->texture()->width());
}

TEST_F(TextTest, AMissingFontFileFallsBackToTheDefaultFont) {
    LogCapture log;
    Text* text = MakeText({0, 0, 400, 100}, "Niger", 32);
    text->SetFont("/nonexistent/Font.ttf");
    Step();
    EXPECT_NE(text->texture(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/Font.ttf"));
}

TEST(FontFamilyTest, CharactersItsFontLacksAreDrawnWithTheDefaultFont) {
    const std::string armenianOnly = "/usr/share/fonts/truetype/noto/NotoSansArmenian-Regular.ttf";
    if (!std::filesystem::exists(armenianOnly))
        GTEST_SKIP() << "no " << armenianOnly;
    FontLibrary fonts;
    FontFamily& armenian = fonts.Family(armenianOnly);
    FontFamily& latin = fonts.Family({});
    const FaceKey face{24};
    // The Latin letters come from the default font, the Armenian ones from the font asked for.
    EXPECT_FLOAT_EQ(armenian.Width(face, "Armenia"), latin.Width(face, "Armenia"));
    EXPECT_NE(armenian.Width(face, "Հայաստան"), latin.Width(face, "Հայաստան"));
    EXPECT_NEAR(armenian.Width(face, "Հայաստան Armenia"),
                armenian.Width(face, "Հայաստան ") + latin.Width(face, "Armenia"), 2);
}

}  // namespace
}  // namespace engine::ui::testing
