#pragma once
// The player's side of the merge game: holds the next flag above the box, moves it under the
// finger and drops it when the finger lifts; picks each new flag's level by weighted chance from
// weight lists that change as the game goes on; counts the score, keeps the best score in the
// saved store ("highest-score") and announces each new large flag in a popup.
//
// One per merge scene; the scene's layout fills in every reference. The lose flow disables the
// component, which stops the input and so any further drop.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedState.h"
#include "game/core/Singleton.h"
#include "game/core/WorldOwned.h"
#include "game/merge/MergeCombo.h"
#include "game/merge/MergeFlag.h"

namespace game {

class Spawner : public SingletonMono<Spawner> {
public:
    static constexpr std::string_view kHighestScoreKey = saved::highestScore.name;
    static constexpr int kMaxRatePhase = 5;
    static constexpr int kMaxSpawnedLevel = 5;

    // Set when the current game beats the stored best score; read by the lose flow.
    // Kept by the World (WorldOwned), so each World starts with the default.
    struct Shared {
        bool IsHighscore = false;
    };
    static bool& IsHighscore() { return WorldOwned<Shared>().IsHighscore; }

    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> highScore;
    engine::Ref<engine::ui::Text> loseScore;
    engine::Ref<engine::SpriteRenderer> holder;
    std::array<engine::Sprite, 2> holderSprites;  // 0 while a flag is held, 1 after a drop
    engine::Ref<engine::Transform> spawnTransform;
    std::array<engine::Ref<engine::Transform>, 2> moveRange;  // leftmost, rightmost drop point
    // The walls' inner faces (world x), left and right. The box narrows on tall screens while the
    // flags keep their size, so the drop point also stops where the held flag would touch a wall.
    std::array<engine::Ref<engine::Transform>, 2> wallFaces;
    engine::Ref<engine::Transform> boxTransform;
    // The box's inside, drawn with the sky rather than in the box: widened with the box.
    engine::Ref<engine::Transform> boxBack;
    engine::Ref<engine::Transform> size;  // its world x sets the camera's size
    engine::Ref<engine::Camera> screenCamera;
    std::vector<engine::Template> flagTemplates;  // entry i makes the flag of level i
    std::vector<int> scores;                      // a merge into level i scores scores[i] * 2
    std::vector<float> weight1, weight2, weight3, defaultWeight;
    engine::Ref<engine::GameObject> popupNewFlag;
    engine::Ref<engine::ui::Image> newFlagIcon;
    // The new-flag popup names the country of the flag: entry i names level i's.
    engine::Ref<engine::ui::Text> newFlagName;
    std::vector<std::string> flagNames;  // English, as the catalogue names them
    engine::Ref<MergeCombo> mergeCombo;
    // While it could be tapped (no popup over the board), the arrows, the stick and Space play.
    engine::Ref<engine::ui::Button> pauseButton;
    // World units a second the drop point moves while an arrow is held (the whole box in about
    // a second).
    float keySpeed = 5;

    engine::Ref<MergeFlag> currentFlag;  // the held flag; none between a drop and the next spawn
    int nextFlagId = 0;
    int ratePhase = 0;
    int currentScore = 0;
    int newMergeFlagId = -1;  // the highest level announced in this game
    bool isHolding = false;
    bool uiCheck = false;
    float xPosition = 0;

    void SetNextFlag();
    void SpawnFlag();
    int GetFlagIndex();
    int LoadRandomByWeight(const std::vector<float>& lstWeights);
    void UpdateRate();
    void SpawnMergedFlag(int index, engine::Vector2 position);
    void ShowPopupNewMergedFlag(const engine::Sprite& iconSprite);
    void SetLoseScore();
    void ButtonClick();
    bool IsPointerOverUIObject(engine::Vector2 touchPosition) const;

    static int highestScore();
    static void SetHighestScore(int value);

protected:
    void Start() override;
    void Update() override;

private:
    void FitToScreen();
    // The arrows and the stick move the drop point, Space, Down or A drops.
    void UpdateKeys();
    void MoveDropPoint(float x);
    // Where the drop point may go: moveRange, narrowed so that the held flag stays clear of the
    // walls.
    std::pair<float, float> DropBounds() const;
    void DropHeld();
    void ShowScore();
    void ShowHighScore();
};

}  // namespace game
