#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldCache.h"
#include "support/Headless.h"

namespace engine::testing {
namespace {

// A 100 x 200 headless world whose camera shows 2 world units from top to bottom: one unit is
// 100 points, and the world origin is at the screen's centre (50, 100).
class WorldRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = &Renderer::Install(world, Renderer::CreateHeadless(100, 200));
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color::black);
    }

    SpriteRenderer* AddSprite(std::string name, Rgba8 colour, Vector3 position, float units = 1) {
        Image image(4, 4);
        for (int row = 0; row < 4; ++row)
            for (int x = 0; x < 4; ++x) image.Set(x, row, colour);
        GameObject* object = GameObject::Create(std::move(name));
        object->transform()->SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::FromTexture(renderer->CreateTexture(image), 4 / units));
        return sprite;
    }

    void Frame() { world.Step(1 / 60.0f); }
    Rgba8 At(int x, int y) const { return renderer->ReadPixel(x, y); }

    World world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WorldRenderTest, AFrameDrawsSpritesAndMeshesThroughTheCamera) {
    camera->SetBackgroundColor(Color::white);
    AddSprite("red square", kRed, {0, 0.5f}, 0.5f);  // 50 points wide around (50, 150)

    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.25f}, {-0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* meshRenderer = ground->AddComponent<MeshRenderer>();
    meshRenderer->SetMesh(mesh);
    meshRenderer->SetSharedMaterial(std::make_shared<Material>("GroundMat", Color::blue));

    Frame();
    const std::string path = ::testing::TempDir() + "vexil_world_frame.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    std::optional<Image> png = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 100);
    EXPECT_EQ(png->height, 200);
    auto pngAt = [&](int x, int y) { return png->At(x, 199 - y); };  // y-up
    EXPECT_EQ(pngAt(50, 150), kRed);
    EXPECT_EQ(pngAt(20, 150), kWhite);  // the sprite is only 50 points wide
    EXPECT_EQ(pngAt(50, 50), kBlue);    // the mesh: 100 x 50 points around (50, 50)
    EXPECT_EQ(pngAt(50, 20), kWhite);
    EXPECT_EQ(pngAt(5, 195), kWhite);
}

TEST_F(WorldRenderTest, DrawOrderFollowsLayerThenOrderThenDistance) {
    const struct {
        const char* name;
        int redLayer, redOrder;
        float redZ;
        Rgba8 onTop;  // green has layer 0, order 0, z 0, and is added second
    } cases[] = {
        {"added later draws later", 0, 0, 0, kGreen}, {"higher order on top", 0, 1, 0, kRed},
        {"lower order below", 0, -1, 0, kGreen},      {"nearer on top", 0, 0, -1, kRed},
        {"farther below", 0, 0, 1, kGreen},           {"layer beats order", 1, -5, 5, kRed},
        {"lower layer below", -1, 5, -5, kGreen},
    };
    for (const auto& c : cases) {
        SpriteRenderer* red = AddSprite("red", kRed, {0, 0, c.redZ});
        SpriteRenderer* green = AddSprite("green", kGreen, {0, 0, 0});
        red->SetSortingLayer(c.redLayer);
        red->SetSortingOrder(c.redOrder);
        Frame();
        EXPECT_EQ(At(50, 100), c.onTop) << c.name;
        Object::Destroy(red->gameObject());
        Object::Destroy(green->gameObject());
        Frame();
    }
}

TEST_F(WorldRenderTest, OnlyActiveEnabledRenderersDraw) {
    SpriteRenderer* sprite = AddSprite("red", kRed, {0, 0});
    sprite->SetEnabled(false);
    Frame();
    EXPECT_EQ(At(50, 100), kBlack);
    sprite->SetEnabled(true);
    sprite->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(At(50, 100), kBlack);
    sprite->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(At(50, 100), kRed);
}

TEST_F(WorldRenderTest, SpritesFollowTheirTransformAndFlip) {
    // Left half red, right half green, 1 x 1 unit, hanging from the middle of its bottom edge.
    Image image(4, 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) image.Set(x, row, x < 2 ? kRed : kGreen);
    Sprite halves = Sprite::FromTexture(renderer->CreateTexture(image), 4);
    halves.pivot = {0.5f, 0};
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, -0.5f, 0});  // screen (50, 50)
    auto* sprite =
        GameObject::Create("halves", parent->transform())->AddComponent<SpriteRenderer>();
    sprite->SetSprite(halves);

    Frame();  // covers x 0..100, y 50..150
    EXPECT_EQ(At(25, 100), kRed);
    EXPECT_EQ(At(75, 100), kGreen);
    EXPECT_EQ(At(50, 40), kBlack);

    sprite->SetFlipX(true);  // mirrored about the pivot, in place
    Frame();
    EXPECT_EQ(At(25, 100), kGreen);
    EXPECT_EQ(At(75, 100), kRed);

    // Half size and a quarter turn left: the picture's up now points to the screen's left, so it
    // covers x 0..50, y 25..75, red (its left half) below.
    sprite->SetFlipX(false);
    parent->transform()->SetLocalScale(0.5f);
    parent->transform()->SetLocalRotation(90);
    Frame();
    EXPECT_EQ(At(25, 40), kRed);
    EXPECT_EQ(At(25, 60), kGreen);
    EXPECT_EQ(At(75, 60), kBlack);
    EXPECT_EQ(At(25, 90), kBlack);
}

TEST_F(WorldRenderTest, LinesInWorldOrLocalSpace) {
    GameObject* object = GameObject::Create("line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({-0.5f, 0, 0}, {0.5f, 0, 0});
    line->SetWidth(0.1f);  // 10 points
    line->SetColor(Color::green);
    object->transform()->SetPosition({0, 0.5f, 0});
    Frame();
    EXPECT_EQ(At(50, 100), kGreen);  // world space: the transform does not move it
    EXPECT_EQ(At(50, 104), kGreen);
    EXPECT_EQ(At(50, 107), kBlack);
    line->SetUseWorldSpace(false);
    Frame();
    EXPECT_EQ(At(50, 100), kBlack);
    EXPECT_EQ(At(50, 150), kGreen);
}

TEST_F(WorldRenderTest, NoCameraDrawsNoWorld) {
    AddSprite("red", kRed, {0, 0});
    camera->SetEnabled(false);
    Frame();
    EXPECT_EQ(At(50, 100), kBlack);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(WorldRenderTest, MainCameraPrefersTheTaggedOne) {
    GameObject* other = GameObject::Create("other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera);  // the first enabled one
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(WorldRenderTest, CameraMapsWorldAndScreenBothWays) {
    camera->transform()->SetPosition({3, 4, -10});
    camera->SetOrthographicSize(2);  // 50 points a unit on the 200-point-high screen
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    const struct {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{3, 4, 0}, {50, 100, 10}},
        {{4, 4, 0}, {100, 100, 10}},
        {{2, 2, 5}, {0, 0, 15}},
        {{3.5f, 6, 0}, {75, 200, 10}},
    };
    for (const auto& c : cases) {
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-4);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-4);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
    }
    EXPECT_EQ(camera->worldRect(), Rect::MinMaxRect(2, 2, 4, 6));
}

// A blue square 0.4 units wide at the middle of `map`, drawn from `square`.
MeshRenderer* BlueSquare(GameObject* map, const std::shared_ptr<Mesh>& square) {
    square->vertices = {{-0.2f, -0.2f}, {-0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, -0.2f}};
    square->triangles = {0, 1, 2, 0, 2, 3};
    auto* country = GameObject::Create("country", map->transform())->AddComponent<MeshRenderer>();
    country->SetMesh(square);
    country->SetSharedMaterial(std::make_shared<Material>("GroundMat", Color::blue));
    return country;
}

TEST_F(WorldRenderTest, WorldCacheShowsItsSubtreeAndRedrawsWhenItChanges) {
    GameObject* map = GameObject::Create("map");
    auto* cache = map->AddComponent<WorldCache>();
    auto square = std::make_shared<Mesh>();
    MeshRenderer* country = BlueSquare(map, square);
    Frame();
    EXPECT_EQ(At(50, 100), kBlue);
    EXPECT_EQ(At(50, 130), kBlack);

    // Data changed in place is not seen until the cache is told: the old picture stays.
    for (Vector3& v : square->vertices) v = v + Vector3{0, 0.3f, 0};
    Frame();
    EXPECT_EQ(At(50, 100), kBlue);
    cache->MarkDirty();
    Frame();
    EXPECT_EQ(At(50, 100), kBlack);
    EXPECT_EQ(At(50, 130), kBlue);

    // A new colour, a move and a pan past the covered margin are all seen by themselves.
    country->material()->SetColor(Color::red);
    Frame();
    EXPECT_EQ(At(50, 130), kRed);
    country->transform()->SetPosition({2, -0.3f, 0});
    camera->transform()->SetPosition({2, 0, -10});
    Frame();
    EXPECT_EQ(At(50, 100), kRed);

    // Without the cache the renderers draw themselves again.
    cache->SetEnabled(false);
    country->material()->SetColor(Color::green);
    Frame();
    EXPECT_EQ(At(50, 100), kGreen);
}

// A pinch changes the zoom every frame: the picture is shown stretched meanwhile, and drawn again
// once the zoom has held still a few frames (or would be stretched too far).
TEST_F(WorldRenderTest, WorldCacheStretchesItsPictureWhileTheZoomChanges) {
    GameObject* map = GameObject::Create("map");
    map->AddComponent<WorldCache>();
    auto square = std::make_shared<Mesh>();
    BlueSquare(map, square);
    Frame();
    // Moved in place, which only a new picture shows.
    for (Vector3& v : square->vertices) v = v + Vector3{0, 0.3f, 0};
    for (const float size : {1.02f, 1.04f, 1.06f}) {
        camera->SetOrthographicSize(size);
        Frame();
        EXPECT_NE(At(50, 130), kBlue) << "still the old picture, stretched, at size " << size;
    }
    for (int frame = 0; frame < 8; ++frame) Frame();
    EXPECT_EQ(At(50, 130), kBlue) << "drawn again once the zoom held still";
}

// A camera gliding steadily across a map of thousands of small triangles: the next picture is
// drawn ahead a strip at a time while the old one is shown, so no frame draws more than a few
// strips' worth, and what is shown always covers the whole view.
TEST_F(WorldRenderTest, WorldCacheDrawsAheadOfAGlidingViewInStrips) {
    GameObject* map = GameObject::Create("map");
    map->AddComponent<WorldCache>();
    // Cells of 0.1 units, edge to edge on shared corners, from -3 to 7 across and -3 to 5 up.
    auto grid = std::make_shared<Mesh>();
    constexpr float kCell = 0.1f;
    constexpr int kColumns = 100, kRows = 80;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column)
            grid->vertices.push_back({-3 + column * kCell, -3 + row * kCell});
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int first = row * (kColumns + 1) + column, above = first + kColumns + 1;
            grid->triangles.insert(grid->triangles.end(),
                                   {first, above, above + 1, first, above + 1, first + 1});
        }
    }
    auto* ground = GameObject::Create("ground", map->transform())->AddComponent<MeshRenderer>();
    ground->SetMesh(grid);
    ground->SetSharedMaterial(std::make_shared<Material>("GroundMat", Color::blue));

    Frame();
    const long long wholePicture = renderer->lastFrameStats().triangles;
    ASSERT_GT(wholePicture, 500) << "the first picture is drawn whole";
    // Diagonally, 3.5 units across and 1.4 up: many pictures' worth.
    Vector3 position{0, 0, -10};
    for (int frame = 0; frame < 250; ++frame) {
        position = position + Vector3{0.014f, 0.0056f, 0};
        camera->transform()->SetPosition(position);
        Frame();
        EXPECT_LT(renderer->lastFrameStats().triangles, wholePicture / 3) << "frame " << frame;
        for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 199}, {99, 199}, {50, 100}}) {
            ASSERT_EQ(At(x, y), kBlue) << "frame " << frame << " at " << x << ", " << y;
        }
    }
}

// A glide over a map of many small shapes, each its own renderer, on an opaque backdrop: each
// strip of the next picture visits only the shapes it reaches, pictures are drawn into textures
// reused across margins, and meshes reuse their vertices between strips. Whatever of this goes
// wrong shows as a wrong pixel somewhere: every frame, a grid of pixels is compared with the map
// as it is, also after a shape on screen changes colour in the middle of the glide.
TEST_F(WorldRenderTest, AGlideOverManyShapesShowsTheMapRightEveryFrame) {
    GameObject* map = GameObject::Create("map");
    map->AddComponent<WorldCache>()->SetBackdrop(Color::green);
    // Squares 0.2 units wide every 0.25 units, from -3 to 7 across and -3 to 5 up; red and blue
    // in a chequer, the backdrop in the gaps.
    constexpr float kStep = 0.25f, kSide = 0.2f;
    auto square = std::make_shared<Mesh>();
    square->vertices = {{0, 0}, {0, kSide}, {kSide, kSide}, {kSide, 0}};
    square->triangles = {0, 1, 2, 0, 2, 3};
    const auto red = std::make_shared<Material>("Red", Color::red);
    const auto blue = std::make_shared<Material>("Blue", Color::blue);
    std::vector<std::vector<MeshRenderer*>> cells(32, std::vector<MeshRenderer*>(40));
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 40; ++column) {
            GameObject* cell = GameObject::Create("cell", map->transform());
            cell->transform()->SetPosition({-3 + column * kStep, -3 + row * kStep, 0});
            auto* shape = cell->AddComponent<MeshRenderer>();
            shape->SetMesh(square);
            shape->SetSharedMaterial((row + column) % 2 ? red : blue);
            cells[row][column] = shape;
        }
    }
    MeshRenderer* recoloured = nullptr;
    // The colour the map has at a world point, or nothing within a pixel of an edge.
    auto expected = [&](Vector2 at) -> std::optional<Rgba8> {
        const float x = (at.x + 3) / kStep, y = (at.y + 3) / kStep;
        const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
        const float u = (x - column) * kStep, v = (y - row) * kStep;
        constexpr float kPixel = 0.011f;
        auto nearEdge = [&](float w) {
            return w < kPixel || std::abs(w - kSide) < kPixel || w > kStep - kPixel;
        };
        if (nearEdge(u) || nearEdge(v))
            return std::nullopt;
        if (column < 0 || row < 0 || column >= 40 || row >= 32 || u > kSide || v > kSide)
            return kGreen;
        if (cells[row][column] == recoloured)
            return kWhite;
        return (row + column) % 2 ? kRed : kBlue;
    };

    Vector3 position{0, 0, -10};
    camera->transform()->SetPosition(position);
    Frame();
    for (int frame = 0; frame < 250; ++frame) {
        position = position + Vector3{0.014f, 0.0056f, 0};
        camera->transform()->SetPosition(position);
        if (frame == 120) {
            // The shape under the middle of the screen.
            const int column = static_cast<int>(std::floor((position.x + 3) / kStep));
            const int row = static_cast<int>(std::floor((position.y + 3) / kStep));
            recoloured = cells[row][column];
            recoloured->material()->SetColor(Color::white);
        }
        Frame();
        for (int y = 3; y < 200; y += 14) {
            for (int x = 3; x < 100; x += 9) {
                const Vector2 world =
                    position.xy() + (Vector2{x + 0.5f, y + 0.5f} - Vector2{50, 100}) / 100.0f;
                if (const std::optional<Rgba8> colour = expected(world)) {
                    ASSERT_EQ(At(x, y), *colour) << "frame " << frame << " at " << x << ", " << y;
                }
            }
        }
    }
    ASSERT_NE(recoloured, nullptr);
}

// A mesh that reaches past the screen (the world's borders are one such mesh) is drawn where it
// lies on screen, its triangles far outside left out.
TEST_F(WorldRenderTest, AMeshPartlyOffScreenDrawsItsPartOnScreen) {
    auto mesh = std::make_shared<Mesh>();
    // A quad far larger than the view, a triangle straddling the right edge, one far away.
    mesh->vertices = {{-5, -0.1f},  {-5, 0.1f}, {5, 0.1f}, {5, -0.1f}, {0.3f, 0.5f},
                      {0.3f, 0.7f}, {9, 0.6f},  {50, 50},  {51, 50},   {50, 51}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    auto* shape = GameObject::Create("borders")->AddComponent<MeshRenderer>();
    shape->SetMesh(mesh);
    shape->SetSharedMaterial(std::make_shared<Material>("Border", Color::red));
    Frame();
    EXPECT_EQ(At(50, 100), kRed) << "the middle of the wide quad";
    EXPECT_EQ(At(95, 160), kRed) << "the straddling triangle near the right edge";
}

// A mesh drawn from a picture of itself (a pulsing country held still) shows the very pixels it
// shows drawn triangle by triangle, its colour changing as its material's does.
TEST_F(WorldRenderTest, AMeshDrawnFromItsPictureShowsWhatItsTrianglesShow) {
    auto mesh = std::make_shared<Mesh>();
    // A slanted star-like shape with a part off screen, at fractional positions.
    mesh->vertices = {{-0.33f, -0.41f}, {0.07f, 0.93f}, {0.61f, -0.17f},
                      {0.13f, -1.37f},  {0.71f, 0.49f}, {-0.6f, 0.2f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 1, 4, 2, 0, 5, 1};
    auto* shape = GameObject::Create("country")->AddComponent<MeshRenderer>();
    shape->SetMesh(mesh);
    shape->transform()->SetPosition({0.013f, -0.021f});
    const Color colours[] = {Color{0.9f, 0.2f, 0.1f, 1}, Color{0.2f, 0.6f, 1, 1},
                             Color{1, 1, 0.4f, 0.5f}};
    for (const Color colour : colours) {
        SCOPED_TRACE(::testing::Message() << colour.r << " " << colour.g << " " << colour.a);
        shape->material()->SetColor(colour);
        shape->SetDrawnFromPicture(false);
        Frame();
        const Image straight = renderer->ReadPixels();
        shape->SetDrawnFromPicture(true);
        for (int i = 0; i < 3; ++i) Frame();  // still: drawn from its picture by now
        const Image pictured = renderer->ReadPixels();
        int differing = 0;
        for (int y = 0; y < straight.height; ++y) {
            for (int x = 0; x < straight.width; ++x) {
                const Rgba8 a = straight.At(x, y), b = pictured.At(x, y);
                if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(MeshRendererMaterial, InstanceOnFirstAccessSharedMaterialUntouched) {
    World world;
    auto* renderer = GameObject::Create("Country")->AddComponent<MeshRenderer>();
    const MaterialPtr ground = std::make_shared<Material>("GroundMat", Color::gray);
    renderer->SetSharedMaterial(ground);
    EXPECT_EQ(renderer->sharedMaterial(), ground);

    const MaterialPtr own = renderer->material();
    EXPECT_EQ(own->name(), "GroundMat (Instance)");
    EXPECT_NE(own, ground);
    EXPECT_EQ(renderer->material(), own);  // made once
    own->SetColor(Color::red);
    EXPECT_EQ(ground->color(), Color::gray);
    EXPECT_EQ(ground->name(), "GroundMat");

    // An assigned material is used as it is, and handing the old one back restores it.
    const MaterialPtr point = std::make_shared<Material>("PointMat");
    renderer->SetMaterial(point);
    EXPECT_EQ(renderer->material(), point);
    EXPECT_EQ(point->name(), "PointMat");
    renderer->SetMaterial(own);
    EXPECT_EQ(renderer->material(), own);

    // A new shared material is copied again on the next access.
    renderer->SetSharedMaterial(ground);
    EXPECT_EQ(renderer->material()->name(), "GroundMat (Instance)");
    EXPECT_NE(renderer->material(), own);
}

TEST(MeshRendererMesh, BadMeshesAreRefusedWithALogLine) {
    World world;
    LogCapture log;
    auto* renderer = GameObject::Create("shape")->AddComponent<MeshRenderer>();
    const struct {
        const char* problem;
        Mesh mesh;
    } cases[] = {
        {"multiple of three", Mesh{"a", {{0, 0}, {1, 0}, {0, 1}}, {}, {}, {0, 1}}},
        {"names a vertex", Mesh{"b", {{0, 0}, {1, 0}, {0, 1}}, {}, {}, {0, 1, 3}}},
        {"uv per vertex", Mesh{"c", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}}, {}, {0, 1, 2}}},
    };
    for (const auto& c : cases) {
        renderer->SetMesh(std::make_shared<Mesh>(c.mesh));
        EXPECT_EQ(renderer->mesh(), nullptr) << c.problem;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << c.problem;
    }
}

}  // namespace
}  // namespace engine::testing
