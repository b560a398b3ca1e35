/*
 * Builds the moving world that lies behind the interface: a camera, drifting flags, a floor with
 * side walls, a waving flag, a spinning star and bodies that keep falling. The builders create the
 * objects and attach small components, which then do the work: two recompute positions or mesh
 * vertices from the clock each frame, one drops its children in turn from a coroutine, and one
 * answers collisions with a sound. The components that drive children work on them in child order,
 * so their objects are filled before they start.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoContent.h"
#include "engine/demo/DemoScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace engine::demo {
namespace {

// The stage at the bottom of the screen, below the interface's cards (world units).
constexpr float kFloorTop = -8.75f;
// Bodies start 4.75 units above the floor top, a little higher than the flagpole, whose tip is at
// -8.75 + 4.2 = -4.55.
constexpr float kDropHeight = -4.0f;
constexpr float kStageLeft = -2.6f;  // the bodies fall right of the flagpole
constexpr float kStageRight = 4.6f;
constexpr Vector2 kPoleFoot{-4.3f, kFloorTop};
constexpr float kPoleHeight = 4.2f;
constexpr Vector2 kWavingFlagSize{2.2f, 1.65f};
constexpr Vector3 kStarAt{3.9f, -5.3f};

constexpr Color kGrassEdge{0.26f, 0.60f, 0.25f, 1};
constexpr Color kPole{0.42f, 0.33f, 0.30f, 1};

// Draw order in the world: the flags drift behind everything.
enum SortingOrder { kDrifting = -10, kGround = 0, kProps = 1, kBodies = 2 };

// Moves its children, the drifting flags, along the drift field.
class FlagDrift : public Component {
public:
    explicit FlagDrift(DriftField field) : field_(std::move(field)) {}

protected:
    void Update() override {
        const auto& flags = transform()->children();
        const float now = Time::time();
        // Child i follows entry i of the field, and the loop stops at the shorter of the two.
        // Positions come from the index and the time alone, so nothing accumulates from frame to
        // frame.
        for (int i = 0; i < static_cast<int>(flags.size()) && i < field_.count(); ++i) {
            flags[static_cast<size_t>(i)]->SetLocalPosition(field_.PositionAt(i, now));
        }
    }

private:
    DriftField field_;
};

// A flag as a grid of textured quads hung from its left edge, rippling in the wind: the mesh's
// vertices are moved every frame, further the farther from the pole.
class WavingFlag : public Component {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 4;

    // Appends to the mesh, which must arrive empty because the indices count from 0. The result is
    // 13 * 5 = 65 vertices and 48 quads of two triangles. Rows run from the bottom (v = 0, y =
    // -height) to the top (v = 1, y = 0), so the object's position is the flag's top-left corner.
    WavingFlag(Vector2 size, MeshPtr mesh) : size_(size), mesh_(std::move(mesh)) {
        for (int row = 0; row <= kRows; ++row) {
            for (int column = 0; column <= kColumns; ++column) {
                const float u = static_cast<float>(column) / kColumns;
                const float v = static_cast<float>(row) / kRows;
                mesh_->uv.push_back({u, v});
                mesh_->vertices.push_back({u * size.x, (v - 1) * size.y});
            }
        }
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // A row holds 13 vertices, so the one above is 13 further on. For row 1, column 2
                // the corners are 15, 28, 29 and 16, giving the triangles 15, 28, 29 and 15, 29,
                // 16.
                const int at = row * (kColumns + 1) + column, above = at + kColumns + 1;
                mesh_->triangles.insert(mesh_->triangles.end(),
                                        {at, above, above + 1, at, above + 1, at + 1});
            }
        }
    }

protected:
    void Update() override {
        const float now = Time::time();
        for (size_t i = 0; i < mesh_->vertices.size(); ++i) {
            const Vector2 uv = mesh_->uv[i];
            // The factor uv.x pins the pole edge and lets the free edge swing by up to 0.16.
            // Subtracting the time makes the ripple travel away from the pole, repeating about
            // every 1.5 seconds (2 * pi / 4.2).
            const float swing = 0.16f * uv.x * std::sin(uv.x * 5.5f - now * 4.2f);
            // Each vertex is rebuilt from its unchanged uv, not from its last position, so errors
            // cannot build up. The constructor's flat shape is replaced on the first update.
            mesh_->vertices[i] = {uv.x * size_.x * 0.97f, (uv.y - 1) * size_.y + swing};
        }
    }

private:
    Vector2 size_;
    MeshPtr mesh_;
};

// Drops the bodies under it one after another from above the stage, for ever; each lies on the
// floor for a while before its turn comes round again.
class DropZone : public Component {
protected:
    void Start() override { StartCoroutine(this, DropInTurn()); }

private:
    Routine DropInTurn() {
        for (;;) {
            // The only wait is inside this loop, so the zone needs at least one child or the
            // coroutine would never yield. The loop also stays open across the wait, so children
            // must not be added or removed meanwhile. Six bodies at 0.8 seconds each make a round
            // of 4.8 seconds.
            for (Transform* body : transform()->children()) {
                Drop(*body);
                co_await Delay(0.8f);
            }
        }
    }

    static void Drop(Transform& body) {
        body.SetPosition({Random::Range(kStageLeft, kStageRight), kDropHeight, 0});
        body.SetRotation(Random::Range(-30.0f, 30.0f));
        if (auto* rigidbody = body.gameObject()->GetComponent<Rigidbody2D>()) {
            // Overwrites whatever motion the body had left from its last fall, so each drop starts
            // with no vertical speed and a slight sideways drift.
            rigidbody->SetVelocity({Random::Range(-1.0f, 1.0f), 0});
            rigidbody->SetAngularVelocity(Random::Range(-180.0f, 180.0f));
        }
    }
};

// A knock when a body lands hard enough to be heard.
class ImpactSound : public Component, public ICollisionEnter2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        // Uses the speed between the two bodies, so a knock between two falling bodies counts as
        // well as a landing, while gentle contacts stay silent.
        if (collision.relativeVelocity.magnitude() < 2.5f)
            return;
        if (AudioManager* audio = AudioManager::Current())
            audio->PlaySfx(DemoSound::Drop);
    }
};

SpriteRenderer* AddSprite(GameObject* object, Sprite sprite, int order,
                          Color color = Color::white) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    // The orthographic size is half the visible height, hence the division.
    camera->SetOrthographicSize(kViewHeight / 2);
    camera->SetBackgroundColor(kSky);
}

void BuildDriftingFlags(const DemoArt& art) {
    GameObject* root = GameObject::Create("DriftingFlags");
    const PixelSize pixels = art.WorldPixels(kDriftingFlagSize);
    std::vector<Sprite> flags;
    // Each picture is requested once, and the flags below share them by taking the index modulo
    // the list size. That needs at least one code in the list.
    for (std::string_view code : DriftingFlagCodes()) {
        flags.push_back(art.WorldPicture(FlagFile(code), pixels));
    }
    for (int i = 0; i < kDriftingFlagCount; ++i) {
        GameObject* flag = GameObject::Create("flag", root->transform());
        AddSprite(flag, flags[static_cast<size_t>(i) % flags.size()], kDrifting,
                  Color::white.WithAlpha(kDriftingFlagAlpha));
    }
    root->AddComponent<FlagDrift>(DriftField(kDriftingFlagCount, art.worldView()));
}

void BuildGround(const DemoArt& art) {
    // A wide slab whose top is the floor; walls beyond the screen's edges keep the bodies in.
    const Vector2 slab{art.worldView().x + 0.2f, kViewHeight / 2 + kFloorTop + 0.1f};
    GameObject* floor = GameObject::Create(std::string(kFloor));
    floor->transform()->SetPosition({0, kFloorTop - slab.y / 2, 0});
    AddSprite(floor, art.WorldBlock(kFloorColor, slab), kGround);
    floor->AddComponent<BoxCollider2D>()->SetSize(slab);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wall = GameObject::Create("Wall");
        // A wall is 1 unit wide, so moving its centre half a unit outwards puts its inner face
        // exactly on the edge of the view. It has a collider but no sprite.
        wall->transform()->SetPosition({side * (art.worldView().x / 2 + 0.5f), 0, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize({1, kViewHeight});
    }
    auto* edge = GameObject::Create("FloorEdge")->AddComponent<LineRenderer>();
    // The line is 0.08 wide and centred 0.04 below the floor top, so its upper side is flush with
    // the surface the bodies land on.
    edge->SetPositions({-slab.x / 2, kFloorTop - 0.04f, 0}, {slab.x / 2, kFloorTop - 0.04f, 0});
    edge->SetWidth(0.08f);
    edge->SetColor(kGrassEdge);
    edge->SetSortingOrder(kGround);
}

void BuildFlagpole(const DemoArt& art) {
    auto* pole = GameObject::Create("Flagpole")->AddComponent<LineRenderer>();
    pole->SetPositions(kPoleFoot, kPoleFoot + Vector2{0, kPoleHeight});
    pole->SetWidth(0.1f);
    pole->SetColor(kPole);
    pole->SetSortingOrder(kProps);

    GameObject* flag = GameObject::Create("WavingFlag");
    // The offset of 0.05 is half the pole's width, so the cloth starts at the pole's right side,
    // 0.1 below its tip.
    flag->transform()->SetPosition(kPoleFoot + Vector2{0.05f, kPoleHeight - 0.1f});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "waving flag";
    // The component fills the mesh while it is constructed and keeps moving its vertices later.
    // The renderer must therefore be given this same mesh, not a copy.
    flag->AddComponent<WavingFlag>(kWavingFlagSize, mesh);
    auto* renderer = flag->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    // Only the texture is taken from the sprite, and the mesh's uv runs from 0 to 1 over all of
    // it, so the picture has to fill its texture.
    const Sprite cloth = art.WorldPicture(FlagFile("br"), art.WorldPixels(kWavingFlagSize));
    renderer->SetSharedMaterial(
        std::make_shared<Material>("flag cloth", Color::white, cloth.texture));
    renderer->SetSortingOrder(kProps);
}

// A five-pointed star with a warm glow from its centre, turning slowly.
void BuildStar() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "star";
    mesh->vertices.push_back(Vector3::zero);
    mesh->colors.push_back(Color::FromHex("#FFF7C2"));
    for (int i = 0; i < 10; ++i) {
        // Ten rim points, 36 degrees apart, start at the top and alternate between the tips at 0.8
        // and the notches at 0.34. Point 0 is therefore {0, 0.8}.
        const float angle = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        const float radius = i % 2 == 0 ? 0.8f : 0.34f;
        mesh->vertices.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        mesh->colors.push_back(Color::FromHex(i % 2 == 0 ? "#FFA200" : "#FFD23F"));
        // Vertex 0 is the centre, so rim point i is vertex i + 1. The modulo closes the star: for
        // i = 9 the triangle is 0, 10, 1.
        mesh->triangles.insert(mesh->triangles.end(), {0, i + 1, (i + 1) % 10 + 1});
    }
    GameObject* star = GameObject::Create("Star");
    star->transform()->SetPosition(kStarAt);
    auto* renderer = star->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(std::make_shared<Material>("star glow"));
    renderer->SetSortingOrder(kProps);
    // Incremental loops add a further turn each time, and linear easing keeps the speed even where
    // one turn meets the next.
    tween::Rotate(star->transform(), -360, 6, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    tween::Scale(star->transform(), 1.12f, 0.9f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void BuildFallingBodies(const DemoArt& art) {
    GameObject* zone = GameObject::Create("FallingBodies");
    const auto body = [&](const char* name, Sprite sprite) {
        GameObject* object = GameObject::Create(name, zone->transform());
        object->transform()->SetPosition({0, -20, 0});  // out of sight until its drop
        AddSprite(object, std::move(sprite), kBodies);
        object->AddComponent<Rigidbody2D>();
        object->AddComponent<ImpactSound>();
        return object;
    };
    const Vector2 coin{0.72f, 0.75f};
    const Vector2 crate{0.9f, 0.675f};
    for (int i = 0; i < 3; ++i) {
        GameObject* object = body("Coin", art.WorldPicture("ui/coin.svg", art.WorldPixels(coin)));
        auto* collider = object->AddComponent<CircleCollider2D>();
        // The coin is slightly taller than wide, and the circle follows its width: 0.72 / 2 =
        // 0.36.
        collider->SetRadius(coin.x / 2);
        collider->SetBounciness(0.45f);
    }
    for (std::string_view code : {"se", "jp", "ca"}) {
        GameObject* object =
            body("Crate", art.WorldPicture(FlagFile(code), art.WorldPixels(crate)));
        auto* collider = object->AddComponent<BoxCollider2D>();
        collider->SetSize(crate);
        collider->SetBounciness(0.2f);
    }
    // Added once the six bodies exist. The drop order is their order of creation: three coins,
    // then three crates.
    zone->AddComponent<DropZone>();
}

}  // namespace

void BuildDriftingField(const DemoArt& art) {
    BuildCamera();
    BuildDriftingFlags(art);
}

// The camera comes with the drifting field, so it must not be built again here.
void BuildDemoWorld(const DemoArt& art) {
    BuildDriftingField(art);
    BuildGround(art);
    BuildFlagpole(art);
    BuildStar();
    BuildFallingBodies(art);
}

}  // namespace engine::demo
