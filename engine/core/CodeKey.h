#pragma once
// A pointer to a function or to a member function, kept as a value that compares: what a
// delegate was made of (events/Event.h), the "method name" of a delayed call (async/Scheduler.h).
// Member function pointers have neither an order nor a hash, and their bytes may hold padding,
// so a key keeps the pointer's bytes with the comparison of its own type and compares two keys
// as the pointers they are. An empty key (made by the default constructor) equals only another
// empty one.

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

class CodeKey {
public:
    CodeKey() = default;

    template <class Pointer>
    requires std::is_member_function_pointer_v<Pointer> ||
        (std::is_pointer_v<Pointer>&&
             std::is_function_v<std::remove_pointer_t<Pointer>>)static CodeKey Of(Pointer pointer) {
        // Two words hold a member function pointer of the usual ABIs.
        static_assert(sizeof(Pointer) <= sizeof(Bytes), "unusual member function pointer size");
        CodeKey key;
        key.same_ = &Same<Pointer>;
        std::memcpy(key.bytes_.data(), &pointer, sizeof(Pointer));
        return key;
    }

    bool operator==(const CodeKey& other) const {
        return same_ == other.same_ && (same_ == nullptr || same_(bytes_, other.bytes_));
    }
    explicit operator bool() const { return same_ != nullptr; }

private:
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class Pointer>
    static bool Same(const Bytes& a, const Bytes& b) {
        Pointer first;
        Pointer second;
        std::memcpy(&first, a.data(), sizeof(Pointer));
        std::memcpy(&second, b.data(), sizeof(Pointer));
        return first == second;
    }

    bool (*same_)(const Bytes&, const Bytes&) = nullptr;  // one function per pointer type
    Bytes bytes_{};
};

}  // namespace engine
