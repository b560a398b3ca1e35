// The world map behind the home screen: the camera rig with the detection point, the cached map
// (ocean, land, countries, borders), the countries lifted out of the cache while they change, and
// the pin and name label on the home screen.

#include "game/scenes/MapLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldCache.h"
#include "game/core/DataManager.h"
#include "game/core/SavedState.h"
#include "game/map/CountryDetection.h"
#include "game/map/CountryDetector.h"
#include "game/map/MapDetail.h"
#include "game/map/MapManager.h"
#include "game/map/Swipe.h"
#include "game/map/Vietnam.h"
#include "game/map/Zoom.h"
#include "game/scenes/AssetCheck.h"
#include "game/scenes/Scenes.h"

namespace game {

using engine::Color;
using engine::MeshRenderer;
using engine::Vector2;

namespace {

const Color kOcean = Color::FromHex("#8cc4e8");
const Color kGround = Color::FromHex("#f1e7cf");
const Color kOtherLand = Color::FromHex("#ddd5c2");
const Color kBorder = Color::FromHex("#8f8470");
const Color kPoint = Color::FromHex("#ffc93c");
const Color kPulse = Color::FromHex("#b8b8b8");
constexpr float kStartSize = 24;   // the camera's orthographic size: a region, not the globe
constexpr float kBorderTile = 15;  // the borders' tiles, in degrees
// The least a country offers the detection point, in world units (degrees): a tiny shape (a
// micro-state, an atoll) gets a round hit area of this radius about its anchor.
constexpr float kMinHitRadius = 0.5f;

// Sorting orders of the world: the cached map, then what is lifted out of it.
// A lifted country keeps its order, above the cache's.
enum WorldOrder { kMapOrder = 0, kLandOrder = 0, kCountryOrder = 1, kBorderOrder = 2 };

// A shape of the map about `origin` (its object's position), a flag laid over `uvBounds`; its
// mesh comes with the first zoom the map detail sees.
MeshRenderer* AddShape(const Node& node, MapDetail& detail, std::vector<const MapMesh*> lods,
                       const MapBounds& uvBounds, Vector2 origin, engine::MaterialPtr material,
                       int order) {
    auto* renderer = node.Add<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetSortingOrder(order);
    const Vector2 low = detail.scale.ToWorld(uvBounds.min);
    const Vector2 high = detail.scale.ToWorld(uvBounds.max);
    detail.shapes.push_back({renderer,
                             std::move(lods),
                             uvBounds,
                             origin,
                             engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y),
                             {}});
    return renderer;
}

std::vector<const MapMesh*> Levels(const std::vector<MapMesh>& lods) {
    std::vector<const MapMesh*> levels;
    for (const MapMesh& mesh : lods) levels.push_back(&mesh);
    return levels;
}

// The flag of `country` as a picture, drawn once it is first shown: the collection's tile picture,
// so that a player with every country completed keeps one texture per flag, not two; null
// without a renderer.
std::function<engine::TexturePtr()> FlagPicture(const WorldMapData& data, int id) {
    if (!data.catalogue || !data.catalogue->Find(id))
        return {};
    return [picture = FlagPicturesIn(data.assets, data.catalogue, kTileFlag), id] {
        return picture(id).texture;
    };
}

float Area(const std::vector<std::vector<Vector2>>& triangles) {
    float area = 0;
    for (const auto& t : triangles) area += std::abs(engine::SignedArea(t));
    return area;
}

// A tiny country's hit area: kMinHitRadius, but never reaching halfway to another country's
// anchor, so that it never takes the point the camera looks at for that country.
float HitRadius(const MapShapes& map, const MapCountry& country, MapScale scale) {
    float radius = kMinHitRadius;
    const Vector2 at = scale.ToWorld(country.anchor);
    for (const MapCountry& other : map.countries) {
        if (other.id != country.id)
            radius = std::min(radius, Vector2::Distance(at, scale.ToWorld(other.anchor)) / 2);
    }
    return radius;
}

void AddCountry(const Node& countries, const WorldMapData& data, const MapCountry& shape,
                MapDetail& detail, const engine::MaterialPtr& ground) {
    const MapScale scale = detail.scale;
    const Vector2 origin = scale.ToWorld(shape.anchor);
    Node country = countries.PlainChild(shape.name);
    country.object()->transform()->SetPosition({origin.x, origin.y, 0});
    AddShape(country, detail, Levels(shape.lods), shape.bounds, origin, ground, kCountryOrder);
    detail.outlines.resize(shape.lods.size());
    for (std::size_t i = 0; i < shape.lods.size(); ++i)
        detail.outlines[i].meshes.push_back(&shape.lods[i]);

    auto paths = ColliderPaths(data.shapes->Collider(shape), scale, origin);
    Node collider = country.PlainChild("Collider");
    auto* detection = collider.Add<CountryDetection>();
    detection->FlagMaterial = std::make_shared<engine::Material>(shape.name + " Flag");
    detection->flagPicture = FlagPicture(data, shape.id);
    detection->area = Area(paths);
    const float hitRadius = HitRadius(*data.shapes, shape, scale);
    if (detection->area < engine::Mathf::PI * hitRadius * hitRadius)
        collider.Add<engine::CircleCollider2D>()->SetRadius(hitRadius);
    if (shape.parts.empty()) {
        collider.Add<engine::PolygonCollider2D>()->SetPaths(std::move(paths));
        return;
    }
    // The multi-part country: its islands are shapes of their own that Vietnam colours.
    auto* parts = country.Add<Vietnam>();
    const CountryRecord* record = data.catalogue ? data.catalogue->Find(shape.id) : nullptr;
    const Color completed =
        record && !record->palette.empty() ? record->palette.front().color : kGround;
    parts->Colors = {kGround, completed, kPoint};
    for (const MapPart& part : shape.parts) {
        Node island = country.PlainChild(part.name);
        // An island has one level: it is small at every zoom.
        const std::vector<const MapMesh*> lods(shape.lods.size(), &part.mesh);
        parts->Renderers.push_back(AddShape(island, detail, lods, part.bounds, origin,
                                            std::make_shared<engine::Material>(part.name),
                                            kCountryOrder));
        for (std::size_t i = 0; i < lods.size(); ++i)
            detail.outlines[i].meshes.push_back(&part.mesh);
        auto islandPaths = ColliderPaths(part.mesh, scale, origin);
        detection->area += Area(islandPaths);
        paths.insert(paths.end(), islandPaths.begin(), islandPaths.end());
    }
    collider.Add<engine::PolygonCollider2D>()->SetPaths(std::move(paths));
}

}  // namespace

WorldMapData LoadWorldMapData(const std::filesystem::path& assets) {
    // As the boot's check read them (the map's worker has long finished by the time a scene
    // shows it; if not, it is waited for).
    const ShippedData& shipped = LoadShippedData(assets);
    const std::shared_ptr<const Catalogue>& catalogue = shipped.catalogue;
    // A map that did not load (null) stops the game at the next frame, the boot's check saying
    // why; the scene leaves the map out until then.
    WorldMapData data{assets, shipped.Map(), catalogue, nullptr, {}};
    for (const auto& config : ConfigManager::Instance()->_configs) {
        if (auto countries = std::dynamic_pointer_cast<const CountryConfigCollection>(config))
            data.countries = countries;
    }
    if (!data.countries)
        data.countries = CountryConfigCollection::FromCatalogue(*catalogue);
    return data;
}

MapManager* BuildWorldMap(SceneLayout& layout, const WorldMapData& data, const Node& home) {
    const UiArt& art = layout.art();
    if (data.shapes->multiPartCountry != Vietnam::ID) {
        engine::Log::Error("map: the multi-part country is {} in the map data, {} in the game",
                           data.shapes->multiPartCountry, Vietnam::ID);
    }

    Node rig = layout.Object("CameraMap");
    rig.object()->SetTag("MainCamera");
    rig.object()->transform()->SetPosition({0, 20, -10});
    auto* camera = rig.Add<engine::Camera>();
    camera->SetOrthographicSize(kStartSize);
    camera->SetBackgroundColor(kOcean);
    auto* detector = rig.PlainChild("CountryDetector").Add<CountryDetector>();
    detector->countryConfigCollection = data.countries;
    detector->pointMat = std::make_shared<engine::Material>("pointMat", kPoint);
    detector->HighlightColor = kPulse;
    detector->SetEnabled(false);

    Node root = layout.Object("WorldMap");
    // The map is the first thing in the world: its picture is opaque ocean where no land is.
    auto* cache = root.Add<engine::WorldCache>();
    cache->SetSortingOrder(kMapOrder);
    cache->SetBackdrop(kOcean);
    auto* detail = root.Add<MapDetail>();
    detail->map = data.shapes;
    detail->scale = {static_cast<float>(data.shapes->unitsPerDegree)};
    const auto otherLand = std::make_shared<engine::Material>("OtherLand", kOtherLand);
    for (const MapBackground& land : data.shapes->background) {
        AddShape(root.PlainChild(land.name), *detail, Levels(land.lods), data.shapes->bounds, {},
                 otherLand, kLandOrder);
    }
    const Node countries = root.PlainChild("Countries");
    const auto ground = std::make_shared<engine::Material>("GroundMat", kGround);
    for (const MapCountry& country : data.shapes->countries)
        AddCountry(countries, data, country, *detail, ground);
    // The borders in tiles about a sixth of the home screen's view high, so that the cached
    // picture, drawn a strip at a time, visits only the borders near each strip.
    Node borders = root.PlainChild("Borders");
    const Vector2 low = detail->scale.ToWorld(data.shapes->bounds.min);
    const Vector2 high = detail->scale.ToWorld(data.shapes->bounds.max);
    const engine::Rect world = engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    detail->borderGrid = {world, static_cast<int>(std::ceil(world.width / kBorderTile)),
                          static_cast<int>(std::ceil(world.height / kBorderTile))};
    const auto border = std::make_shared<engine::Material>("Border", kBorder);
    for (int i = 0; i < detail->borderGrid.count(); ++i) {
        auto* tile = borders.PlainChild(fmt::format("Tile{}", i)).Add<MeshRenderer>();
        tile->SetSharedMaterial(border);
        tile->SetSortingOrder(kBorderOrder);
        detail->borders.push_back(tile);
    }

    // The screen's middle is the detection point: the pin stands on it, the name below it.
    Node pin = home.Child("localPoint")
                   .Anchor({0.5f, 0.5f})
                   .At({0, 55})
                   .Size({90, 110})
                   .Picture(art.Picture("map_pin", {90, 110}));
    pin.object()->SetActive(false);
    Node name = home.Child("CountryNameObject").Anchor({0.5f, 0.5f}).At({0, -90}).Size({760, 110});
    name.Picture(art.Sliced("panel_title"));
    // On the ribbon's band, clear of its folded ends; a long name shrinks, then takes two lines.
    auto* label = name.Child("CountryName")
                      .Anchor({0.5f, 0.5f})
                      .At({0, 6})
                      .Size({620, 70})
                      .Label("", 56, art.Font("Fredoka-Bold"))
                      .BestFit(26)
                      .Get<engine::ui::Text>();
    name.object()->SetActive(false);

    Node managerNode = layout.Object("MapManager");
    managerNode.Add<Zoom>();
    managerNode.Add<Swipe>()->onTap = data.onTap;
    auto* manager = managerNode.Add<MapManager>();
    manager->WorldMapTransform = countries.object()->transform();
    Node live = layout.Object("LiveCountries");
    manager->liveTransform = live.object()->transform();
    manager->CameraMap = rig.object()->transform();
    manager->localPoint = pin.rect();
    manager->CountryNameObject = name.object();
    manager->CountryName = label;
    manager->ConfigData = data.countries;
    manager->countryDetector = detector;
    return manager;
}

std::function<void()> StartMapBench(engine::GameHost& host, const GameSettings& settings) {
    return StartMapBenchOn(host, settings, "");
}

std::function<void()> StartMapBenchOn(engine::GameHost& host, const GameSettings& settings,
                                      const std::string& country) {
    // With every country completed the home screen offers one at random: seeded, every run of
    // the bench lands on the same one.
    constexpr unsigned kSeed = 28;
    engine::Random::InitState(kSeed);
    RegisterGameScenes(settings);
    engine::SceneManager::LoadScene(kGameplayScene);
    host.RunFrames(2);
    const WorldMapData data = LoadWorldMapData(settings.assets);
    if (!data.shapes)
        return {};
    // What the start scene leaves behind in the game: the catalogue and the saved state.
    ConfigManager::Instance()->_configs.push_back(
        std::const_pointer_cast<CountryConfigCollection>(data.countries));
    DataManager::Instance()->Init();
    GameData& game = DataManager::Instance()->gameData();
    for (const CountryConfig& country : data.countries->Configs) game.Levels.push_back(country.ID);
    // A player who has seen the celebration of the last country: the bench times the map, not
    // the celebration's dimmed overlay over it.
    SavedState::Set(saved::allDoneCelebrated, true);
    OpenReturningHome();
    if (!country.empty()) {
        const auto named = std::find_if(
            data.countries->Configs.begin(), data.countries->Configs.end(),
            [&](const CountryConfig& config) { return config.CountryName == country; });
        if (named == data.countries->Configs.end()) {
            engine::Log::Error("bench: no country named '{}' on the map", country);
            return {};
        }
        game.CurrentFlag = named->ID;
    }
    MapManager::Instance()->MoveCameraPosition(-1);
    host.RunFrames(120);  // arrived, detecting, the cached map drawn
    return [&host] { host.RunFrame(); };
}

}  // namespace game
