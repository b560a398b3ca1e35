#include "game/core/LocalizedText.h"

#include "game/core/Localization.h"

namespace game {

void LocalizedText::SetMessage(std::string msgid) {
    msgid_ = std::move(msgid);
    version_ = -1;
    shown_.clear();
    if (auto* label = GetComponent<engine::ui::Text>())
        shown_ = label->text();
    Refresh();
}

void LocalizedText::OnEnable() {
    Localization::Current().Changed += {this, &LocalizedText::Refresh};
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::Current().Changed -= {this, &LocalizedText::Refresh};
}

void LocalizedText::Refresh() {
    Localization& localization = Localization::Current();
    auto* label = GetComponent<engine::ui::Text>();
    if (!label || msgid_.empty() || version_ == localization.version())
        return;
    // A text a screen put there since stays.
    if (label->text() != shown_)
        return;
    version_ = localization.version();
    shown_ = localization.Translate(msgid_);
    label->SetText(shown_);
}

}  // namespace game
