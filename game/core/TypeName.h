#pragma once
// The short name of a type: "HomeView" for game::HomeView. Views are keyed by it, a singleton
// made on demand names its object after it, and a data asset's ID is its type's name.

#include <string>
#include <typeinfo>

namespace game {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace game
