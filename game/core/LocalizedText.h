#pragma once
// Keeps a label of the layout in the current language: the label's English text is the message
// id, translated when the label is enabled and again whenever the language switches. Once a
// screen sets a text of its own on the label, that text stands until the screen sets another.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    // The label's English text; the label shows its translation.
    void SetMessage(std::string msgid);
    const std::string& message() const { return msgid_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string msgid_;
    std::string shown_;  // what this component last put on the label
    int version_ = -1;
};

}  // namespace game
