// Every interface text of the Gameplay and Merge scenes, as the game builds them, in every
// language, on the screens the game meets: each draws whole and inside its rectangle (a long
// translation shrinks to fit, then wraps, and is never cut).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/Localization.h"
#include "game/core/LocalizedText.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Text;

class LanguageLayout : public GameWorld, public ::testing::WithParamInterface<Vector2> {
protected:
    LanguageLayout() {
        const Vector2 screen = GetParam();
        engine::Renderer::Install(world,
                                  engine::Renderer::CreateHeadless(static_cast<int>(screen.x),
                                                                   static_cast<int>(screen.y)));
        engine::ui::Screen::SetSize(screen);
        RegisterGameScenes(FastSettings());
    }

    // Every translated label of the loaded scene, hidden ones too, set in every language and
    // drawn where it stands.
    void ExpectEveryLabelFits(std::string_view scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
        const std::vector<LocalizedText*> labels = engine::FindObjectsOfType<LocalizedText>(true);
        ASSERT_GT(labels.size(), 10u) << scene;
        engine::Renderer* renderer = engine::Renderer::Current();
        for (const Language& language : Languages()) {
            Localization::Current().Switch(language);
            for (LocalizedText* localized : labels) {
                Text* label = localized->GetComponent<Text>();
                ASSERT_NE(label, nullptr);
                label->SetText(Tr(localized->message()));
                label->Draw(engine::ui::DrawContext{renderer->graphics(), {}});
                const Rect area = label->rectTransform()->rect();
                const Rect drawn = label->drawnRect();
                constexpr float kSlack = 0.5f;
                EXPECT_TRUE(label->drawnWhole() && drawn.width > 0 && drawn.x >= area.x - kSlack &&
                            drawn.y >= area.y - kSlack && drawn.xMax() <= area.xMax() + kSlack &&
                            drawn.yMax() <= area.yMax() + kSlack)
                    << language.code << ": " << scene << " " << Path(label) << " \""
                    << label->text() << "\" at size " << label->appliedFontSize() << " draws "
                    << drawn.width << " x " << drawn.height << " in " << area.width << " x "
                    << area.height << " at scale " << label->rectTransform()->lossyScale().x
                    << " whole " << label->drawnWhole() << " drawn at " << drawn.x << "," << drawn.y
                    << " area at " << area.x << "," << area.y;
            }
        }
    }

    static std::string Path(const engine::Component* component) {
        std::string path;
        for (const engine::Transform* t = component->transform(); t; t = t->parent())
            path = t->gameObject()->GetName() + (path.empty() ? "" : "/" + path);
        return path;
    }
};

TEST_P(LanguageLayout, EveryTextOfTheGameplaySceneFitsInEveryLanguage) {
    ExpectEveryLabelFits(kGameplayScene);
}

TEST_P(LanguageLayout, EveryTextOfTheMergeSceneFitsInEveryLanguage) {
    ExpectEveryLabelFits(kMergeScene);
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageLayout,
                         ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game::test
