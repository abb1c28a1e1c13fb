#pragma once

#include <optional>

#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Turns presses into shots: a hold charges and shows the aim line, and the release fires. The fighter's fire action
/// and its virtual button act as one button, which is down while either is.
class FireControl {
public:
    explicit FireControl(GunPlayer2D& owner) : gun(owner) {}

    void Enable();
    void Disable();
    void Update();
    void DrawAim() const;

    bool Locked() const { return locked; }
    void SetLocked(bool value);
    void SetVirtualPressed(bool pressed);
    void CancelVirtual();
    /// Ends a charge and a preview without a shot.
    void DropCharge();
    float Charge() const;

    void BeginPreview(double realtime);
    void UpdatePreview(double realtime);
    void CommitPreview(double realtime);
    void CancelPreview();
    bool PreviewActive() const { return preview.has_value(); }

private:
    struct Preview {
        double startedAt; ///< unscaled
        float elapsed = 0;
    };

    void ReadAction();
    bool ActionHeld() const;
    bool MayFire() const;
    void Press();
    void Release();
    void ReleaseCharge();
    void AbandonPress();
    void Fire(float charge);

    GunPlayer2D& gun;
    std::optional<double> chargeStartedAt;
    std::optional<Preview> preview;
    bool locked = false;
    bool virtualPressed = false;
    bool firedOnThisPress = false;
    Connection inputUpdated;
    Connection modelChanged;
    Connection attacksCancelled;
    Connection focusChanged;
    Connection pauseChanged;
};

} // namespace Wexmoral::TwoD
