/*
 * Scrolls content by changing its anchored position; the offset is not stored but read back from
 * the geometry. Drags and the glide go through MoveTo, which keeps the offset within 0..MaxOffset,
 * while the wheel goes through SetOffset and so stops the glide.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/time.h"

namespace Wexmoral {
namespace {

/// How quickly, in 1/s, the glide takes on the finger's speed, and loses it afterwards.
constexpr float VelocityResponse = 20;
constexpr float GlideFriction = 3;

} // namespace

float ScrollView::Offset() const {
    return content ? content->Object().LocalPosition().y + content->LocalRect().Top() - Viewport().LocalRect().Top()
                   : 0;
}

float ScrollView::MaxOffset() const {
    return content ? std::max(0.0f, content->Size().y - Viewport().Size().y) : 0;
}

void ScrollView::SetOffset(float offset) {
    velocity = 0;
    MoveTo(offset);
}

void ScrollView::MoveTo(float offset) {
    const float step = Clamp(offset, 0, MaxOffset()) - Offset();
    if (content && std::abs(step) > 1e-3f) content->SetAnchoredPosition(content->AnchoredPosition() + Vec2::Up * step);
}

float ScrollView::PointerHeight(const PointerEvent& event) const {
    return Object().InverseTransformPoint(event.position).y;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragPointer = event.pointerId;
    velocity = 0;
    // Stays fixed for the drag: grabbed at height 30 with offset 100 it is 70, so height 50 gives
    // offset 120.
    grabOffset = Offset() - PointerHeight(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (dragPointer != event.pointerId) return;
    const float before = Offset(), delta = Time::UnscaledDelta();
    MoveTo(grabOffset + PointerHeight(event));
    // Measured after the clamp, so pushing on against an end brings the speed towards 0. At 1/60
    // s, one frame closes a third of the gap.
    if (delta > 0) velocity = Lerp(velocity, (Offset() - before) / delta, delta * VelocityResponse);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (dragPointer == event.pointerId) dragPointer.reset();
}

void ScrollView::OnLateUpdate() {
    if (dragPointer) return;
    // The exponential makes the loss independent of the frame rate: about 5% of the speed is left
    // after a second.
    velocity *= std::exp(-GlideFriction * Time::UnscaledDelta());
    MoveTo(Offset() + velocity * Time::UnscaledDelta());
}

void ScrollView::OnDisable() {
    dragPointer.reset();
    velocity = 0;
}

} // namespace Wexmoral
