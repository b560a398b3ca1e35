#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DebugText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

using DrawTest = UiTest;

TEST_F(DrawTest, AFilledImageDrawsOnlyTheFilledPart) {
    // Probes at the middles of the four quarters of a 200 x 200 image at (100, 100).
    const Vector2 lowerLeft{150, 150}, lowerRight{250, 150}, upperLeft{150, 250},
        upperRight{250, 250};
    const struct {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<Vector2> filled, empty;
    } cases[] = {
        {"half from the left",
         FillMethod::Horizontal,
         0,
         0.5f,
         true,
         {lowerLeft, upperLeft},
         {lowerRight, upperRight}},
        {"half from the right",
         FillMethod::Horizontal,
         1,
         0.5f,
         true,
         {lowerRight, upperRight},
         {lowerLeft, upperLeft}},
        {"half from the top",
         FillMethod::Vertical,
         1,
         0.5f,
         true,
         {upperLeft, upperRight},
         {lowerLeft, lowerRight}},
        {"a quarter turn clockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.25f,
         true,
         {lowerLeft},
         {lowerRight, upperLeft, upperRight}},
        {"three quarters anticlockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.75f,
         false,
         {lowerRight, upperRight, upperLeft},
         {lowerLeft}},
        {"half a turn about the bottom edge, clockwise",
         FillMethod::Radial180,
         0,
         0.5f,
         true,
         {upperLeft, lowerLeft},
         {upperRight, lowerRight}},
        {"a third of a quarter turn about the bottom-left",
         FillMethod::Radial90,
         0,
         1.0f / 3,
         false,
         {lowerRight},
         {upperLeft, upperRight}},
        {"nothing", FillMethod::Horizontal, 0, 0, true, {}, {lowerLeft, upperRight}},
    };
    Canvas* canvas = MakeCanvas("canvas");
    Image* image = MakeImage("fill", canvas, {100, 100, 200, 200});
    image->SetSprite(Sprite::FromTexture(Flat(kGreen)));
    image->SetType(ImageType::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        image->SetFillClockwise(c.clockwise);
        Step();
        for (Vector2 p : c.filled) EXPECT_EQ(At(int(p.x), int(p.y)), kGreen) << p.x << "," << p.y;
        for (Vector2 p : c.empty) EXPECT_EQ(At(int(p.x), int(p.y)), kBlack) << p.x << "," << p.y;
    }
}

TEST_F(DrawTest, CanvasGroupsFadeTheirSubtreeAndCombine) {
    Canvas* canvas = MakeCanvas("canvas");
    auto* outer = MakeElement("outer", canvas, {0, 0, 540, 960})->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    MakeImage("faded", outer, {0, 0, 100, 100});
    auto* inner = MakeElement("inner", outer, {200, 0, 200, 100})->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    MakeImage("faded twice", inner, {0, 0, 100, 100});
    auto* own = MakeElement("own", outer, {400, 0, 100, 100})->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    MakeImage("not faded", own, {0, 0, 100, 100});
    Step();
    EXPECT_NEAR(At(50, 50).r, 128, 2);
    EXPECT_NEAR(At(250, 50).r, 64, 2);
    EXPECT_EQ(At(450, 50), kWhite);
}

TEST_F(DrawTest, ARectMaskClipsWhatIsUnderIt) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* viewport = MakeElement("viewport", canvas, {100, 100, 100, 100});
    viewport->AddComponent<RectMask2D>();
    MakeImage("content", viewport->GetComponent<RectMask2D>(), {-50, -50, 300, 300});
    Step();
    EXPECT_EQ(At(150, 150), kWhite);
    EXPECT_EQ(At(90, 150), kBlack);
    EXPECT_EQ(At(150, 210), kBlack);
    EXPECT_TRUE(EventSystem::Current().RaycastAll({90, 150}).empty());
}

TEST_F(DrawTest, ATextClippedAwayByAMaskIsNeverSet) {
    // A long list costs what its visible rows cost: a row out of sight is not even rendered.
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* viewport = MakeElement("viewport", canvas, {100, 100, 100, 100});
    viewport->AddComponent<RectMask2D>();
    auto* mask = viewport->GetComponent<RectMask2D>();
    auto* inSight = MakeElement("inSight", mask, {0, 0, 100, 40})->AddComponent<Text>();
    auto* outOfSight = MakeElement("outOfSight", mask, {0, 300, 100, 40})->AddComponent<Text>();
    inSight->SetText("Chad");
    outOfSight->SetText("Chile");
    Step();
    EXPECT_TRUE(inSight->texture());
    EXPECT_FALSE(outOfSight->texture());
}

TEST_F(DrawTest, AnOpaquePictureDrawsTheSameUnblended) {
    // Copied without blending at full alpha; a faded one still blends over what lies beneath.
    TexturePtr red = Picture(4, 4, [](int, int) { return kRed; });
    ASSERT_TRUE(red->opaque());
    EXPECT_FALSE(Picture(4, 4, [](int x, int) { return x == 0 ? Rgba8{} : kRed; })->opaque());
    Canvas* canvas = MakeCanvas("canvas");
    MakeImage("under", canvas, {100, 100, 100, 100})->SetColor(Color::FromHex("#0000ff"));
    Image* over = MakeImage("over", canvas, {100, 100, 100, 100});
    over->SetSprite(Sprite::FromTexture(red));
    Step();
    EXPECT_EQ(At(150, 150), kRed);
    over->SetColor(Color::white.WithAlpha(0.5f));
    Step();
    const Rgba8 mixed = At(150, 150);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 100);
}

TEST_F(DrawTest, ASlicedImageKeepsItsBordersWhileTheCentreStretches) {
    // An 8 x 8 picture: a 2-pixel red frame around blue.
    TexturePtr framed = Picture(8, 8, [](int x, int row) {
        bool frame = x < 2 || x >= 6 || row < 2 || row >= 6;
        return frame ? kRed : kBlue;
    });
    Canvas* canvas = MakeCanvas("canvas");
    Image* image = MakeImage("panel", canvas, {100, 100, 200, 100});
    Sprite sprite = Sprite::FromTexture(framed);
    sprite.border = {2, 2, 2, 2};
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    // Drawn part by part at first, then, once it keeps its size, from one picture of its parts.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        EXPECT_EQ(At(101, 150), kRed);
        EXPECT_EQ(At(104, 150), kBlue);
        EXPECT_EQ(At(200, 198), kRed);
        EXPECT_EQ(At(200, 150), kBlue);
        EXPECT_EQ(At(298, 150), kRed);
    }
    // A new size is drawn at that size.
    image->rectTransform()->SetSizeDelta({100, 100});
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_EQ(At(198, 150), kRed);
        EXPECT_EQ(At(250, 150), kBlack);
    }
}

// At fractional positions and sizes (a fractional interface scale) the picture of the nine parts
// shows what the parts drawn one by one show, give or take its outermost pixels; and while the
// image breathes (its size changing every frame) that picture, stretched, keeps its frame and
// centre where they belong.
TEST_F(DrawTest, ASlicedImageDrawsTheSameFromItsPictureAtFractionalSizesAndWhileBreathing) {
    TexturePtr framed = Picture(8, 8, [](int x, int row) {
        bool frame = x < 2 || x >= 6 || row < 2 || row >= 6;
        return frame ? kRed : kBlue;
    });
    Canvas* canvas = MakeCanvas("canvas");
    Sprite sprite = Sprite::FromTexture(framed);
    sprite.border = {2, 2, 2, 2};
    for (const Rect rect : {Rect{100.4f, 100.3f, 200.6f, 99.7f}, Rect{60.5f, 300.5f, 81.5f, 40.5f},
                            Rect{10.7f, 500.2f, 300.3f, 150.6f}}) {
        SCOPED_TRACE(::testing::Message() << rect.x << "," << rect.y << " " << rect.width);
        Image* image = MakeImage("panel", canvas, rect);
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        Step();  // part by part
        const engine::Image parts = renderer->ReadPixels();
        Step(4);  // from its picture
        const engine::Image pictured = renderer->ReadPixels();
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!(parts.At(x, y) == pictured.At(x, y)))
                    ++differing;
            }
        }
        // At most a line of pixels along two edges.
        EXPECT_LE(differing, static_cast<int>(rect.width + rect.height) + 2);
        // Breathing around its centre.
        RectTransform* t = image->rectTransform();
        t->SetPivot({0.5f, 0.5f});
        t->SetAnchoredPosition(rect.center());
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            const float scale = 1 - 0.01f * static_cast<float>(frame % 6);
            t->SetLocalScale({scale, scale, 1});
            Step();
            const float halfWidth = rect.width * scale / 2, halfHeight = rect.height * scale / 2;
            const Vector2 c = rect.center();
            EXPECT_EQ(At(static_cast<int>(c.x - halfWidth + 1), static_cast<int>(c.y)), kRed);
            EXPECT_EQ(At(static_cast<int>(c.x), static_cast<int>(c.y + halfHeight - 1)), kRed);
            EXPECT_EQ(At(static_cast<int>(c.x), static_cast<int>(c.y)), kBlue);
            EXPECT_EQ(At(static_cast<int>(c.x + halfWidth + 2), static_cast<int>(c.y)), kBlack);
        }
        Object::Destroy(image->gameObject());
        Step();
    }
}

TEST_F(DrawTest, ARawImageRepeatsItsTexturePastTheUnitRectangle) {
    TexturePtr halves = Picture(2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
    Canvas* canvas = MakeCanvas("canvas");
    auto* raw = MakeElement("raw", canvas, {0, 0, 200, 50})->AddComponent<RawImage>();
    raw->SetTexture(halves);
    raw->SetUvRect({0.5f, 0, 2, 1});  // starts halfway in: blue, red, blue, red
    Step();
    EXPECT_EQ(At(25, 25), kBlue);
    EXPECT_EQ(At(75, 25), kRed);
    EXPECT_EQ(At(125, 25), kBlue);
    EXPECT_EQ(At(175, 25), kRed);
}

// An opaque texture is copied without blending, but only at full alpha: faded, it still blends.
TEST_F(DrawTest, AnOpaqueRawImageStillBlendsWhenFaded) {
    TexturePtr blue = Picture(2, 2, [](int, int) { return kBlue; });
    Canvas* canvas = MakeCanvas("canvas");
    auto* raw = MakeElement("raw", canvas, {0, 0, 100, 100})->AddComponent<RawImage>();
    raw->SetTexture(blue);
    raw->SetOpaqueTexture(true);
    raw->SetUvRect({0, 0, 3, 3});
    Step();
    EXPECT_EQ(At(50, 50), kBlue);
    raw->SetColor({1, 1, 1, 0.5f});
    Step();
    EXPECT_NEAR(At(50, 50).b, 128, 2);
}

TEST_F(DrawTest, TheScalerFitsTheCanvasToTheReferenceResolution) {
    const struct {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{540, 960}, 0, 0.5f},      {{1080, 1920}, 1, 1},        {{1080, 1080}, 0, 1},
        {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
    };
    Canvas* canvas = MakeCanvas("canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    for (const auto& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    scaler->SetMatchWidthOrHeight(0);
    // A 1080 x 1920 layout on the 540 x 960 screen: the middle of the layout is the middle of the
    // screen, and a 200-unit box is 100 pixels.
    Image* box = MakeImage("box", canvas, {440, 860, 200, 200}, Color::red);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vector2{1080, 1920}));
    Rect onScreen = box->rectTransform()->worldRect();
    EXPECT_EQ(onScreen, (Rect{220, 430, 100, 100}));
    EXPECT_EQ(At(270, 480), kRed);

    // The same canvas on a wider screen keeps the layout's width.
    Screen::SetSize(Vector2{1080, 1080});
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vector2{1080, 1080}));
}

TEST_F(DrawTest, TheSafeAreaIsTheWholeScreenUntilSet) {
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    Screen::SetSafeArea(Rect{0, 40, 540, 880});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 40, 540, 880}));
    Screen::SetSize(Vector2{1080, 2400});
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    Screen::SetSafeArea(std::nullopt);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2400}));
}

TEST_F(DrawTest, DebugTextShowsForTheFrameItWasAskedFor) {
    auto lit = [&] {
        int count = 0;
        for (int y = 900; y < 960; ++y)
            for (int x = 0; x < 200; ++x) count += At(x, y).g > 128 ? 1 : 0;
        return count;
    };
    DebugText::Draw({0, 0, 540, 960}, "16.7 ms", {24, Color::green, TextAnchor::UpperLeft});
    Step();
    EXPECT_GT(lit(), 40);
    Step();
    EXPECT_EQ(lit(), 0);
}

// Counts the times it is drawn, in the world or on a canvas.
struct DrawCounter {
    int world = 0;
    int lower = 0;
    int upper = 0;
};
class CountedWorld : public WorldRenderer {
public:
    int* draws = nullptr;
    void Draw(Graphics&, const CameraView&) override { ++*draws; }

protected:
    void AddDrawState(StateHash&) const override {}
};
class CountedGraphic : public Graphic {
public:
    int* draws = nullptr;
    void Draw(const DrawContext&) override { ++*draws; }
};

// A screen with its own opaque background over the whole canvas hides the canvases under it and
// the world, but only while it shows at full alpha; what lies above it is drawn as ever.
class CoverTest : public UiTest {
protected:
    DrawCounter counted;
};

TEST_F(CoverTest, AScreenThatCoversTheWholeCanvasHidesWhatLiesUnderIt) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    GameObject::Create("map")->AddComponent<CountedWorld>()->draws = &counted.world;
    Canvas* lower = MakeCanvas("home", 0);
    MakeElement("panel", lower, {0, 0, 540, 960})->AddComponent<CountedGraphic>()->draws =
        &counted.lower;
    Canvas* screen = MakeCanvas("quiz", 5);
    screen->SetCoversScreen(true);
    auto* fade = screen->gameObject()->AddComponent<CanvasGroup>();
    MakeImage("background", screen, {0, 0, 540, 960}, Color::blue);
    Canvas* upper = MakeCanvas("bar", 10);
    MakeElement("tab", upper, {0, 0, 540, 100})->AddComponent<CountedGraphic>()->draws =
        &counted.upper;

    struct Case {
        const char* name;
        bool shown;
        float alpha;
        bool underDrawn;
    };
    for (const Case c : {Case{"shown", true, 1, false}, Case{"fading in", true, 0.5f, true},
                         Case{"hidden", false, 1, true}}) {
        screen->SetEnabled(c.shown);
        fade->SetAlpha(c.alpha);
        counted = {};
        Step();
        EXPECT_EQ(counted.world > 0, c.underDrawn) << c.name;
        EXPECT_EQ(counted.lower > 0, c.underDrawn) << c.name;
        EXPECT_GT(counted.upper, 0) << c.name;
    }
}

}  // namespace
}  // namespace engine::ui::testing
