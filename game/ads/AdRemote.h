#pragma once
// The remote settings as the ad code reads them. Without the remote-settings holder (a test that
// leaves it out, a scene that has none) every switch reads off and every value its fallback.

#include "game/services/RemoteConfigControl.h"

namespace game {

inline bool RemoteOn(bool RemoteConfigControl::*setting) {
    const RemoteConfigControl* remote = RemoteConfigControl::instance();
    return remote && remote->*setting;
}

template <class T>
T RemoteValue(T RemoteConfigControl::*setting, T fallback) {
    const RemoteConfigControl* remote = RemoteConfigControl::instance();
    return remote ? remote->*setting : fallback;
}

}  // namespace game
