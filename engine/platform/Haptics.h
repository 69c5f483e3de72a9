// Short haptic pulses of the device, behind one global on/off switch. A pulse
// plays only when the device supports haptics and the switch is on; each pulse
// played is reported to Observe as ("haptic", "", "light" | "medium", "").
#pragma once

namespace bloom {

enum class HapticPulse { Light, Medium };

class Haptics {
public:
    virtual ~Haptics() = default;

    virtual bool IsSupported() const = 0;
    // The global switch; on until switched off.
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Play one pulse, or nothing when unsupported or switched off.
    void LightImpact() { Pulse(HapticPulse::Light); }
    void MediumImpact() { Pulse(HapticPulse::Medium); }

private:
    void Pulse(HapticPulse pulse);
    virtual void Play(HapticPulse pulse) = 0;

    bool enabled_ = true;
};

// A desktop has no haptic motor: unsupported, so pulses play and report nothing.
class DesktopHaptics : public Haptics {
public:
    bool IsSupported() const override { return false; }

private:
    void Play(HapticPulse) override {}
};

// Haptics for tests and headless runs: supported unless told otherwise, and it
// counts the pulses played.
class RecordingHaptics : public Haptics {
public:
    explicit RecordingHaptics(bool supported = true) : supported_(supported) {}
    bool IsSupported() const override { return supported_; }
    int lightCount() const { return light_; }
    int mediumCount() const { return medium_; }

private:
    void Play(HapticPulse pulse) override { ++(pulse == HapticPulse::Light ? light_ : medium_); }

    bool supported_;
    int light_ = 0;
    int medium_ = 0;
};

}  // namespace bloom
