// The world map: the detector's take and release rules, the camera move and its timings, taps on
// the map versus holds and interface presses, and the pinch zoom.

#include <gmock/gmock.h>

#include "game/map/MapMeshes.h"
#include "tests/game/map/MapWorld.h"

namespace game::test {
namespace {

using engine::Color;
using engine::InputSystem;

constexpr float kEps = 1e-3f;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

class Detecting : public MapWorld {
protected:
    Detecting() {
        Detector().SetEnabled(true);
        Data().Levels = {1};
        Detection(1)->SetMaterial(Detection(1)->FlagMaterial);
    }
    bool Lifted(int id) const {
        return Country(id)->transform()->parent() == manager->liveTransform.Get();
    }
    bool LabelShows(const std::string& name) const {
        return manager->CountryNameObject->activeSelf() && manager->CountryName->text() == name;
    }
};

TEST_F(Detecting, APlainCountryWearsPointMatAndGetsExactlyItsOldMaterialBack) {
    const engine::MaterialPtr before = Country(2)->material();
    LookAt(25, 5);
    Step();
    EXPECT_EQ(Data().CurrentFlag, 2);
    EXPECT_TRUE(CountryDetector::detected());
    EXPECT_EQ(Country(2)->sharedMaterial(), Detector().pointMat);
    EXPECT_TRUE(LabelShows("Beta"));
    EXPECT_TRUE(Lifted(2)) << "a highlighted country is drawn outside the cached map";

    LookAt(26, 6);  // still Beta: nothing changes
    Step();
    EXPECT_EQ(Country(2)->sharedMaterial(), Detector().pointMat);

    LookAt(15, 5);  // the sea between Alpha and Beta
    Step();
    EXPECT_EQ(Data().CurrentFlag, -1) << "Play ignores presses until a country is detected again";
    EXPECT_FALSE(CountryDetector::detected());
    EXPECT_EQ(Country(2)->sharedMaterial(), before);
    EXPECT_FALSE(manager->CountryNameObject->activeSelf());
    EXPECT_FALSE(Lifted(2));
}

TEST_F(Detecting, ACompletedCountryPulsesAndComesBackWhite) {
    LookAt(5, 5);
    Step();
    EXPECT_EQ(Data().CurrentFlag, 1);
    EXPECT_EQ(Country(1)->sharedMaterial(), Detection(1)->FlagMaterial)
        << "no pointMat on a completed country";
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Country(1)->material()->color(), Detector().HighlightColor));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(Country(1)->material()->color(), Color::white)) << "there and back";

    RunSeconds(0.25f);
    LookAt(25, 5);  // straight onto another country
    Step();
    EXPECT_EQ(Country(1)->material()->color(), Color::white);
    EXPECT_EQ(Data().CurrentFlag, 2);
    RunSeconds(0.3f);
    EXPECT_EQ(Country(1)->material()->color(), Color::white) << "the pulse was killed";
}

TEST_F(Detecting, NothingUnderThePointKeepsTheLevelAndClearKeepsTheChoice) {
    Detector().SetEnabled(false);
    LookAt(15, 5);
    Data().CurrentFlag = 2;
    Detector().SetEnabled(true);
    Step(3);
    EXPECT_EQ(Data().CurrentFlag, 2);

    LookAt(45, 5);
    Step();
    const engine::MaterialPtr held = Detector().pointMat;
    EXPECT_EQ(Country(3)->sharedMaterial(), held);
    manager->DisableMapElement();
    EXPECT_EQ(Data().CurrentFlag, 3) << "the chosen level is kept for play";
    EXPECT_NE(Country(3)->sharedMaterial(), held);
    EXPECT_FALSE(Detector().enabled());
    EXPECT_FALSE(manager->CountryNameObject->activeSelf());
    EXPECT_FALSE(manager->localPoint->gameObject()->activeSelf());
}

class CameraMove : public MapWorld {
protected:
    bool BackOn() const {
        return !MapManager::IsMoving() && Detector().enabled() && Swipe::enable() &&
               playButton.object()->activeSelf();
    }
    bool AllOff() const {
        return MapManager::IsMoving() && !Detector().enabled() && !Swipe::enable() &&
               !playButton.object()->activeSelf();
    }
};

TEST_F(CameraMove, TheFirstShowingIsInstantWithFlagsAtOnce) {
    Data().Levels = {1};
    manager->MoveCameraPosition(-1);
    EXPECT_EQ(Country(1)->sharedMaterial(), Detection(1)->FlagMaterial) << "no reveal";
    EXPECT_TRUE(Near(Country(1)->material()->color(), Color::white));
    EXPECT_EQ(Data().CurrentFlag, 2);
    EXPECT_TRUE(AllOff());
    EXPECT_FALSE(manager->localPoint->gameObject()->activeSelf());
    Step(2);
    EXPECT_NEAR(CameraAt().x, 25, kEps);
    EXPECT_TRUE(manager->localPoint->gameObject()->activeSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(AllOff());
    RunSeconds(0.15f);
    EXPECT_TRUE(BackOn());
    Step();
    EXPECT_EQ(Data().CurrentFlag, 2) << "detected under the point";
}

TEST_F(CameraMove, ACompletionRevealsTheCountryThenGlides) {
    Data().Levels = {1};
    manager->MoveCameraPosition(-1);
    RunSeconds(1);
    manager->DisableMapElement();  // Play: the painting screen shows
    const Color ground = Country(2)->material()->color();

    Data().Levels = {1, 2};
    manager->MoveCameraPosition(2);
    EXPECT_EQ(Country(2)->sharedMaterial(), Detection(2)->FlagMaterial);
    EXPECT_TRUE(Near(Country(2)->material()->color(), ground))
        << "the flag starts in the ground tint";
    EXPECT_TRUE(manager->localPoint->gameObject()->activeSelf()) << "the pin shows at once";
    const auto lifted = [&] {
        return Country(2)->transform()->parent() == manager->liveTransform.Get();
    };
    EXPECT_TRUE(lifted()) << "the fading country is drawn outside the cached map";
    EXPECT_EQ(Data().CurrentFlag, 3);
    EXPECT_TRUE(AllOff());

    RunSeconds(0.5f);
    EXPECT_FALSE(Near(Country(2)->material()->color(), ground));
    EXPECT_FALSE(Near(Country(2)->material()->color(), Color::white));
    RunSeconds(0.6f);
    EXPECT_EQ(Country(2)->material()->color(), Color::white) << "the reveal takes 1 s";
    EXPECT_FALSE(lifted()) << "and goes back into it once still";

    RunSeconds(0.85f);
    EXPECT_NEAR(CameraAt().x, 25, kEps) << "the glide waits 2 s";
    RunSeconds(1.0f);
    EXPECT_GT(CameraAt().x, 26);
    EXPECT_LT(CameraAt().x, 44);
    RunSeconds(1.1f);
    EXPECT_NEAR(CameraAt().x, 45, kEps) << "and takes 2 s";
    EXPECT_TRUE(AllOff());
    RunSeconds(0.45f);
    EXPECT_TRUE(BackOn()) << "0.4 s after arrival";
}

TEST_F(CameraMove, AMapObjectNamedAfterNoCountryIsLeftOut) {
    engine::GameObject::Create("Atlantis", manager->WorldMapTransform.Get())
        ->AddComponent<engine::MeshRenderer>();
    manager->Load();
    EXPECT_NE(Country(1), nullptr);
    EXPECT_NE(Country(3), nullptr);
    EXPECT_EQ(Country(0), nullptr);
    EXPECT_EQ(Country(4), nullptr);
}

class Taps : public MapWorld {
protected:
    void Press(engine::Vector2 at) {
        InputSystem::Current()->InjectPointerMove(at);
        InputSystem::Current()->InjectPointerDown(at);
        Step();
    }
    void Release(engine::Vector2 at) {
        InputSystem::Current()->InjectPointerUp(at);
        Step();
    }
    // Two fingers `gap` pixels apart, spreading by `spreadPerFrame` each frame, then lifted.
    void Pinch(float gap, int frames, float spreadPerFrame, bool lift = true) {
        auto* input = InputSystem::Current();
        float half = gap / 2;
        input->InjectTouchBegin(0, {270 - half, 480});
        input->InjectTouchBegin(1, {270 + half, 480});
        Step();
        for (int i = 0; i < frames; ++i) {
            half += spreadPerFrame / 2;
            input->InjectTouchMove(0, {270 - half, 480});
            input->InjectTouchMove(1, {270 + half, 480});
            Step();
        }
        if (!lift)
            return;
        input->InjectTouchEnd(0, {270 - half, 480});
        input->InjectTouchEnd(1, {270 + half, 480});
        Step(2);
    }
    static float Size() { return engine::Camera::main()->orthographicSize(); }
};

TEST_F(Taps, AQuickTapPlaysAndTurnsTapsOff) {
    Press(OnTheMap());
    Release(OnTheMap());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Swipe::enable());
    Press(OnTheMap());
    Release(OnTheMap());
    EXPECT_EQ(taps, 1) << "off until the next camera move ends";
}

TEST_F(Taps, HoldsAndPressesOnTheInterfaceDoNothing) {
    Press(OnTheMap());
    RunSeconds(0.12f);
    Release(OnTheMap());
    EXPECT_EQ(taps, 0) << "held 0.12 s";

    const engine::Rect button = playButton.rect()->worldRect();
    const engine::Vector2 centre = button.center();
    Press(centre);
    Release(OnTheMap());
    EXPECT_EQ(taps, 0) << "began on a button";
    EXPECT_TRUE(Swipe::enable());
}

TEST_F(Taps, PinchZoomIsClampedAndOneFingerWaitsForBoth) {
    const float start = Size();
    Pinch(100, 1, 100);  // spread by 100 px
    EXPECT_NEAR(Size(), start - 5, kEps);
    Pinch(100, 30, 200);
    EXPECT_FLOAT_EQ(Size(), Zoom::kMinSize);
    for (int i = 0; i < 3; ++i) Pinch(900, 80, -10);
    EXPECT_FLOAT_EQ(Size(), Zoom::kMaxSize);

    // A finger down alone, a second one joins for a pinch and leaves, then the first one lifts
    // soon enough for a tap: not a tap, as a pinch came between.
    auto* input = InputSystem::Current();
    input->InjectTouchBegin(0, OnTheMap());
    Step();
    input->InjectTouchBegin(1, {400, 480});
    Step();
    input->InjectTouchMove(1, {420, 480});
    Step();
    input->InjectTouchEnd(1, {420, 480});
    Step();
    EXPECT_TRUE(Zoom::IsZooming()) << "one finger still down";
    input->InjectTouchEnd(0, OnTheMap());
    Step();
    EXPECT_EQ(taps, 0);
    Step();
    EXPECT_FALSE(Zoom::IsZooming());
    Press(OnTheMap());
    Release(OnTheMap());
    EXPECT_EQ(taps, 1);
}

TEST_F(Taps, TheWheelZoomsLikeAPinch) {
    const float start = Size();
    InputSystem::Current()->InjectWheel({0, 1});
    Step();
    EXPECT_LT(Size(), start);
    for (int i = 0; i < 200; ++i) InputSystem::Current()->InjectWheel({0, -1});
    Step();
    EXPECT_FLOAT_EQ(Size(), Zoom::kMaxSize);
}

// The shipped map and catalogue: a player who completes the levels in the order offered meets
// every country, micro-states inside their neighbours' outlines included.
class ShippedMap : public MapWorld {
protected:
    ShippedMap() : MapWorld(LoadShapes()) {}
    static std::shared_ptr<const MapShapes> LoadShapes() {
        static std::shared_ptr<const MapShapes> shipped = [] {
            MapShapesResult loaded = LoadMapShapes(VEXIL_SOURCE_DIR "/assets/map.json");
            EXPECT_TRUE(loaded.ok()) << loaded.error;
            return std::make_shared<const MapShapes>(std::move(loaded.map));
        }();
        return shipped;
    }
};

TEST_F(ShippedMap, AfterEachLevelTheGlideEndsOnTheFollowingCountryAndOffersIt) {
    const auto& configs = manager->ConfigData->Configs;
    ASSERT_EQ(configs.size(), 231u);
    for (int level = 1; level < 231; ++level) {
        Data().Levels.push_back(level);
        manager->MoveCameraPosition(-1);
        RunSeconds(MapManager::kRevealDelay + MapManager::kArrivalPause +
                   0.1f);  // the reveal, then the glide
        ASSERT_FALSE(MapManager::IsMoving());
        EXPECT_EQ(Data().CurrentFlag, level + 1)
            << "after " << configs[level - 1].CountryName << " the map offers "
            << (Data().CurrentFlag > 0 ? configs[Data().CurrentFlag - 1].CountryName : "nothing")
            << " instead of " << configs[level].CountryName;
        EXPECT_EQ(manager->CountryName->text(), configs[level].CountryName);
    }
}

// The borders are cut into tiles: every edge of every ring goes to exactly one tile, the one its
// middle lies in (an edge across a tile's side included), and a tile with no edge stays empty.
TEST(BorderTiles, EachEdgeGoesToTheTileItsMiddleLiesIn) {
    // Map units of 1/100 degree: a square ring in the bottom-left tile, and a ring whose edges
    // cross from the bottom-right tile into the top-right one.
    MapMesh mesh;
    mesh.points = {{100, 100},  {100, 300},   {300, 300},  {300, 100},
                   {1500, 400}, {1500, 1200}, {1700, 1800}};
    mesh.ringSizes = {4, 3};
    const TileGrid grid{engine::Rect::MinMaxRect(0, 0, 20, 20), 2, 2};
    const std::vector<engine::MeshPtr> tiles = OutlineMeshes({&mesh}, 0.1f, MapScale{100}, grid);
    ASSERT_EQ(tiles.size(), 4u);
    struct Case {
        int tile;
        std::size_t edges;
    };
    // The first ring's four edges; of the second, (15, 4)-(15, 12) reaches into the top-right
    // tile but its middle lies below, and the other two have their middles above.
    for (const Case c : {Case{0, 4}, Case{1, 1}, Case{2, 0}, Case{3, 2}}) {
        EXPECT_EQ(tiles[c.tile]->triangles.size(), c.edges * 6) << "tile " << c.tile;
        for (std::size_t first = 0; first < tiles[c.tile]->vertices.size(); first += 4) {
            const engine::Vector3* corners = &tiles[c.tile]->vertices[first];
            const engine::Vector2 middle = (corners[0].xy() + corners[2].xy()) * 0.5f;
            EXPECT_EQ(grid.TileOf(middle), c.tile);
        }
    }
    EXPECT_EQ(grid.TileOf({-5, 30}), 2) << "a point outside counts to the nearest tile";
}

double TwiceArea(const std::vector<engine::Vector2>& path) {
    double twice = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const engine::Vector2 a = path[i], b = path[(i + 1) % path.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

bool Inside(const std::vector<engine::Vector2>& convex, engine::Vector2 p) {
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const engine::Vector2 a = convex[i], b = convex[(i + 1) % convex.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0)
            return false;
    }
    return true;
}

std::vector<std::vector<engine::Vector2>> Triangles(const MapMesh& mesh, MapScale scale) {
    std::vector<std::vector<engine::Vector2>> triangles;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::vector<engine::Vector2> t;
        for (std::size_t k = 0; k < 3; ++k)
            t.push_back(scale.ToWorld(mesh.points[mesh.triangles[i + k]]));
        if (TwiceArea(t) < 0)
            std::swap(t[1], t[2]);
        triangles.push_back(std::move(t));
    }
    return triangles;
}

// The colliders join triangles into convex pieces of up to eight corners, counter-clockwise,
// covering the very ground the triangles cover: an L of six triangles (wound either way) becomes
// two pieces, never one that fills its notch.
TEST(ColliderPieces, JoinedTrianglesCoverTheSameGroundAndStayConvex) {
    MapMesh mesh;
    mesh.points = {{0, 0},     {200, 0},   {400, 0}, {400, 200},
                   {200, 200}, {200, 400}, {0, 400}, {0, 200}};
    mesh.triangles = {0, 1, 4, 0, 4, 7, 1, 2, 3, 1, 4, 3, 7, 4, 5, 7, 5, 6};
    const MapScale scale{100};
    const auto pieces = ColliderPaths(mesh, scale, {0, 0});
    EXPECT_GE(pieces.size(), 2u) << "the notch stays open";
    EXPECT_LT(pieces.size(), 6u) << "fewer than the triangles";
    double area = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GT(TwiceArea(piece), 0) << "counter-clockwise";
        area += TwiceArea(piece) / 2;
    }
    EXPECT_NEAR(area, 12, 1e-4);
    const auto triangles = Triangles(mesh, scale);
    for (float x = -0.25f; x < 4.5f; x += 0.5f) {
        for (float y = -0.25f; y < 4.5f; y += 0.5f) {
            auto in = [&](const auto& paths) {
                return std::ranges::any_of(paths, [&](const auto& p) { return Inside(p, {x, y}); });
            };
            EXPECT_EQ(in(pieces), in(triangles)) << "at " << x << ", " << y;
        }
    }
}

// Every country of the shipped map: its pieces cover its triangles' area exactly (nothing lost
// or doubled), each convex and within eight corners, in far fewer pieces than triangles.
TEST(ColliderPieces, EveryShippedCountryKeepsItsAreaInFewerPieces) {
    MapShapesResult loaded = LoadMapShapes(VEXIL_SOURCE_DIR "/assets/map.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const MapShapes& map = loaded.map;
    const MapScale scale{100};
    std::size_t triangleCount = 0, pieceCount = 0;
    ASSERT_EQ(map.countries.size(), 231u);
    for (const MapCountry& country : map.countries) {
        const MapMesh& mesh = map.Collider(country);
        const auto pieces = ColliderPaths(mesh, scale, {0, 0});
        double triangles = 0, joined = 0;
        for (const auto& t : Triangles(mesh, scale)) triangles += TwiceArea(t);
        for (const auto& piece : pieces) {
            ASSERT_LE(piece.size(), 8u) << country.name;
            ASSERT_GE(piece.size(), 3u) << country.name;
            joined += TwiceArea(piece);
        }
        EXPECT_NEAR(joined, triangles, 1e-6 * std::max(1.0, triangles)) << country.name;
        triangleCount += mesh.triangles.size() / 3;
        pieceCount += pieces.size();
    }
    EXPECT_LT(pieceCount * 2, triangleCount) << pieceCount << " pieces of " << triangleCount;
}

}  // namespace
}  // namespace game::test
