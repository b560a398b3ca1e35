#pragma once

// The device's vibration motor.
//
//   Vibration::Device().Pulse(50);   // a 50 ms buzz
//   Vibration::Device().Cancel();
//
// A desktop has none: DesktopVibration only logs at Debug. Tests install a RecordingVibration:
//   auto* vibration = world.SetService<Vibration>(std::make_unique<RecordingVibration>());

#include <vector>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;

    // One pulse at the device's default strength; a pulse that is running goes on.
    virtual void Pulse(int milliseconds) = 0;
    // Stops any pulse that is running.
    virtual void Cancel() = 0;

    // The current World's vibration (the desktop one unless another was set).
    static Vibration& Device();
};

class DesktopVibration final : public Vibration {
public:
    void Pulse(int milliseconds) override;
    void Cancel() override;
};

// For tests: remembers every call, in order.
class RecordingVibration final : public Vibration {
public:
    struct Call {
        enum class Kind { Pulse, Cancel };
        Kind kind;
        int milliseconds = 0;  // of a pulse
        bool operator==(const Call&) const = default;
    };

    void Pulse(int milliseconds) override { calls.push_back({Call::Kind::Pulse, milliseconds}); }
    void Cancel() override { calls.push_back({Call::Kind::Cancel}); }

    std::vector<Call> calls;
};

}  // namespace engine
