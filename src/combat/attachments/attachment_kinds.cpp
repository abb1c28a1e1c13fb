/*
 * Answers questions about an attachment kind from one constant table, whose rows pair a kind with
 * its saved counterpart, its charges and its two colours. KindOf looks a row up by kind and makes
 * a neutral one where there is none, so the getters on top of it need no check of their own. The
 * conflicts between kinds stand outside the table, in a switch.
 */
#include "combat/attachments/attachment_kinds.h"

namespace Wexmoral::TwoD::AttachmentKinds {
namespace {

using enum PowerupType2D;
using Saved = Core::CampaignAttachmentType;

struct Kind {
    PowerupType2D type;
    Saved saved;
    int uses;
    Color color;
    // A row with only four values flashes in its cue colour, as Shotgun does. TripleShot, Laser
    // and their like give a fifth value to differ.
    Color pickupFlash = color;
};

constexpr Kind Kinds[] = {
    {TripleShot, Saved::TripleShot, 20, {0.28f, 1.25f, 1.75f}, {0.35f, 1.25f, 1.7f}},
    {Shotgun, Saved::Shotgun, 20, {1.45f, 0.72f, 0.24f}},
    {RapidFire, Saved::RapidFire, 20, {0.55f, 1.55f, 0.38f}},
    {Laser, Saved::Laser, 20, {1.9f, 0.28f, 0.24f}, {1.8f, 0.28f, 0.26f}},
    {Bayonet, Saved::Bayonet, 0, {1.35f, 1.35f, 1.05f}},
    {Repulsor, Saved::Repulsor, 8, {0.24f, 1.25f, 1.75f}},
    {Echo, Saved::Echo, 12, {0.62f, 0.72f, 1.95f}},
    {Traction, Saved::Traction, 14, {0.18f, 1.42f, 1.05f}},
    {HeavyCore, Saved::HeavyCore, 12, {1.18f, 0.42f, 1.72f}},
    {Afterburn, Saved::Afterburn, 14, {1.8f, 0.54f, 0.16f}},
    {Fragmentation, Saved::Fragmentation, 10, {1.65f, 0.3f, 0.92f}},
    {Ricochet, Saved::Ricochet, 12, {0.18f, 1.45f, 1.75f}},
    {AdvancedShield, Saved::AdvancedShield, 0, {1.35f, 0.38f, 2.1f}},
};

Kind KindOf(PowerupType2D type) {
    const Kind* kind = std::ranges::find(Kinds, type, &Kind::type);
    // A kind without a row gets no charges, white for both colours and Saved::None, which NameOf
    // and the conversion to a saved type read as "not an attachment".
    return kind != std::end(Kinds) ? *kind : Kind{type, Saved::None, 0, Color::White};
}

} // namespace

std::string_view NameOf(PowerupType2D type) {
    return KindOf(type).saved == Saved::None ? "" : Core::NameOf(KindOf(type).saved);
}

int UsesOf(PowerupType2D type) {
    return KindOf(type).uses;
}

std::vector<PowerupType2D> ConflictsOf(PowerupType2D incoming) {
    // The laser and the repulsor fire no projectile for an echo to repeat or a magazine to change.
    switch (incoming) {
        // The lists mirror one another: Laser names Ricochet and Ricochet names Laser. Whichever
        // of two rivals comes second therefore removes the first, and a new entry needs its
        // counterpart.
        case Laser: return {Repulsor, Afterburn, Fragmentation, Ricochet};
        case Echo: return {Repulsor};
        case Repulsor: return {Laser, Echo, Afterburn, Fragmentation, Ricochet};
        case Afterburn:
        case Fragmentation:
        case Ricochet: return {Repulsor, Laser};
        default: return {};
    }
}

Color ColorForType(PowerupType2D type) {
    return KindOf(type).color;
}

Color PickupFlashColor(PowerupType2D type) {
    return KindOf(type).pickupFlash;
}

std::optional<PowerupType2D> TryConvertCampaignAttachment(Saved type) {
    // Saved::None stands in no row, so an empty saved slot converts to nothing.
    const Kind* kind = std::ranges::find(Kinds, type, &Kind::saved);
    return kind != std::end(Kinds) ? std::optional(kind->type) : std::nullopt;
}

std::optional<Saved> TryConvertPowerupToCampaignAttachment(PowerupType2D type) {
    const Saved saved = KindOf(type).saved;
    return saved != Saved::None ? std::optional(saved) : std::nullopt;
}

} // namespace Wexmoral::TwoD::AttachmentKinds
