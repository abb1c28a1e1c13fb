/*
 * Holds the outlines of the weapon parts as pixel coordinates on two picture scales and converts
 * them to local units on request. A part definition looks up its own name and paths when it is
 * built, and GetParts returns views of static tables of such definitions. The position of a part
 * in its table is the index that the tint lists and the sprite list share. Colours and tint rules
 * are chosen by part, apart from the tables.
 */
#include "feel/art/special_enemy_weapon_parts.h"

#include <stdexcept>

#include <fmt/core.h>

namespace Wexmoral::TwoD {

// Takes the name and the outlines from the kind, so that a table entry states only the order and
// the tint. The paths are converted once here and kept with the definition.
SpecialEnemyWeaponPartDefinition2D::SpecialEnemyWeaponPartDefinition2D(SpecialEnemyWeaponPart2D kind, int order,
                                                                       float tintInfluence)
    : part(kind),
      partId(SpecialEnemyWeaponArt2D::NameOf(kind)),
      colliderPaths(SpecialEnemyWeaponArt2D::ColliderPathsFor(kind)),
      sortingOrder(order),
      bodyTintInfluence(Clamp01(tintInfluence)) {}

namespace SpecialEnemyWeaponArt2D {
namespace {

using enum SpecialEnemyWeaponPart2D;
using Definition = SpecialEnemyWeaponPartDefinition2D;

// In the order of SpecialEnemyWeaponPart2D, since NameOf indexes it with the enumerator's value. A
// new part needs its name at the same position, or the names after it shift.
constexpr std::string_view PartNames[] = {
    "ShotgunReceiver",   "ShotgunBarrels",  "ShotgunGrip",         "ShotgunTrigger",  "LaserReceiver",
    "LaserRails",        "LaserGrip",       "RepulsorReceiver",    "RepulsorHorn",    "RepulsorGrip",
    "HeavyCoreReceiver", "HeavyCoreBarrel", "HeavyCoreMagazine",   "HeavyCoreGrip",   "ShotgunPump",
    "LaserBodyShell",    "LaserGripGuard",  "LaserFocusRing",      "LaserDish",       "LaserSupport",
    "LaserCrystal",      "LaserLowerFrame", "LaserEmitterHousing", "RepulsorHardware"};

// Serves both as the heavy core's body colour and as the flat fill of its drawn parts.
constexpr Color HeavyCoreColor = Color::FromBytes(255, 207, 34);
constexpr Color LaserGraphite = Color::FromBytes(66, 72, 78);
constexpr Color LaserSteel = Color::FromBytes(180, 185, 190);
constexpr Color LaserEmitter = Color::FromBytes(255, 92, 16);
constexpr Color RepulsorHardwareColor = Color::FromBytes(88, 88, 88);

/// A picture that outlines are measured on.
struct PixelSpace {
    std::string_view name;
    Vec2 center;
    float pixelsPerUnit;

    // Turns x, y pairs into a path around the picture's centre, in the order given. The path is
    // closed by those who use it, so the first point is not repeated.
    Path ToLocal(std::span<const float> coordinates) const {
        // Six numbers make the three points that a polygon needs at least, and an odd count would
        // leave an x without its y.
        if (coordinates.size() < 6 || coordinates.size() % 2 != 0) {
            throw std::invalid_argument(fmt::format("{} polygons require at least three x/y coordinate pairs.", name));
        }
        Path path;
        for (std::size_t i = 0; i < coordinates.size(); i += 2) {
            // Pictures count y downwards and local units count it upwards, hence the swapped
            // subtraction. On the reference picture (580, 260) becomes (68, 60) / 640, about
            // (0.106, 0.094).
            path.push_back(Vec2{coordinates[i] - center.x, center.y - coordinates[i + 1]} / pixelsPerUnit);
        }
        return path;
    }
};

// Both pictures are 1.6 units wide, 1024 / 640 and 512 / 320, and both put the origin at their
// centre. Outlines measured on either can therefore be used in the same local space.
constexpr PixelSpace Reference{"Reference", {512, 320}, 640};
constexpr PixelSpace Production{"Production", {256, 128}, 320};

// One closed polygon of a part; a part may have several. The coordinate list does not own its
// numbers. Initializing the static table directly keeps their arrays alive as long as the table,
// which would not hold for an Outline assembled from a temporary list and returned from a
// function.
struct Outline {
    SpecialEnemyWeaponPart2D part;
    const PixelSpace& space;
    std::initializer_list<float> coordinates;
};

// clang-format off
const Outline Outlines[] = {
    {ShotgunReceiver, Reference, {398,260, 418,252, 576,252, 580,258, 596,260, 596,308, 578,312, 484,310, 472,316,
        404,308, 396,302}},
    {ShotgunBarrels, Reference, {580,260, 814,260, 814,278, 580,278}},
    {ShotgunBarrels, Reference, {818,258, 828,250, 838,250, 844,258, 848,260, 850,280, 818,280, 814,272}},
    {ShotgunBarrels, Reference, {580,290, 822,290, 822,312, 804,312, 800,314, 578,314}},
    {ShotgunBarrels, Reference, {806,280, 816,280, 818,288, 822,290, 806,290, 802,286}},
    {ShotgunPump, Reference, {606,280, 772,280, 780,286, 780,318, 770,322, 606,322, 598,318, 598,286}},
    {ShotgunGrip, Reference, {172,286, 334,286, 348,288, 400,260, 404,268, 404,304, 396,308, 372,320, 348,354,
        326,354, 306,348, 186,386, 174,386, 172,384}},
    {ShotgunTrigger, Reference, {408,312, 482,312, 482,314, 408,314}},
    {ShotgunTrigger, Reference, {410,320, 416,320, 418,336, 412,336}},
    {ShotgunTrigger, Reference, {460,320, 476,320, 464,338, 458,338}},
    {ShotgunTrigger, Reference, {414,340, 462,340, 454,344, 418,344}},
    {ShotgunTrigger, Reference, {422,318, 430,318, 428,334, 424,334, 422,328}},
    {LaserReceiver, Reference, {154,290, 205,252, 500,252, 550,286, 550,364, 500,398, 205,398, 154,360}},
    {LaserRails, Reference, {520,274, 850,274, 850,266, 910,266, 934,284, 948,284, 948,300, 934,300, 910,316, 850,316,
        850,308, 520,308}},
    {LaserRails, Reference, {540,318, 870,318, 870,332, 540,332}},
    {LaserRails, Reference, {520,342, 850,342, 850,334, 910,334, 934,350, 948,350, 948,366, 934,366, 910,384, 850,384,
        850,376, 520,376}},
    {LaserBodyShell, Production, {101,79, 101,56, 106,52, 150,52, 158,60, 174,60, 182,62, 343,62, 353,71, 380,71,
        380,115, 101,115, 96,109, 96,85}},
    {LaserGrip, Production, {180,118, 267,118, 267,196, 260,203, 191,203, 185,196, 185,123}},
    {LaserLowerFrame, Production, {271,118, 351,118, 330,139, 277,139, 271,145}},
    {LaserFocusRing, Production, {398,77, 402,77, 410,86, 409,90, 403,86, 397,85, 390,92, 389,86}},
    {LaserFocusRing, Production, {410,86, 410,103, 404,109, 403,105, 409,99, 409,92}},
    {LaserFocusRing, Production, {404,109, 395,109, 389,103, 390,100, 397,105, 403,105}},
    {LaserFocusRing, Production, {389,86, 391,92, 391,99, 389,103}},
    {LaserEmitterHousing, Production, {383,71, 402,71, 415,83, 413,84, 402,74, 398,74, 386,84, 383,83}},
    {LaserEmitterHousing, Production, {415,83, 415,106, 405,115, 403,112, 413,103, 413,85}},
    {LaserEmitterHousing, Production, {405,115, 383,115, 383,106, 386,104, 395,112, 405,112}},
    {LaserEmitterHousing, Production, {383,83, 386,85, 386,104, 383,106}},
    {LaserCrystal, Production, {398,88, 402,88, 406,93, 406,98, 402,102, 397,102, 393,98, 393,93}},
    {RepulsorReceiver, Production, {83,86, 88,80, 93,80, 93,143, 88,143, 83,138}},
    {RepulsorReceiver, Production, {112,80, 121,70, 209,70, 209,68, 212,68, 212,63, 299,63, 307,70, 309,72, 309,149,
        299,158, 242,158, 242,155, 172,155, 172,158, 118,158, 112,151}},
    {RepulsorHorn, Production, {320,82, 363,82, 431,57, 431,168, 363,143, 320,143}},
    {RepulsorGrip, Production, {181,164, 231,164, 231,226, 224,234, 188,234, 181,226}},
    {RepulsorHardware, Production, {123,27, 147,27, 171,49, 200,49, 207,56, 207,60, 203,64, 160,64, 141,43, 121,34,
        121,29}},
    {RepulsorHardware, Production, {98,76, 104,76, 104,147, 98,147}},
    {RepulsorHardware, Production, {435,52, 443,52, 448,56, 448,169, 443,174, 435,174}},
    {HeavyCoreReceiver, Reference, {210,294, 270,236, 822,236, 858,258, 914,258, 914,392, 852,392, 818,414, 262,414,
        210,366}},
    {HeavyCoreBarrel, Reference, {914,258, 948,286, 948,364, 914,392}},
    {HeavyCoreMagazine, Reference, {438,400, 676,400, 706,432, 706,504, 678,534, 472,534, 438,502}},
    {HeavyCoreGrip, Reference, {264,396, 472,396, 496,436, 452,578, 424,608, 224,608, 208,580, 246,438}},
};
// clang-format on

} // namespace

// Rests on GetParts returning an empty span for a type without a table, so a new weapon is
// supported as soon as it has one.
bool IsSupported(CampaignEnemyType2D type) {
    return !GetParts(type).empty();
}

Color GetBodyColor(CampaignEnemyType2D type) {
    return type == CampaignEnemyType2D::HeavyCore ? HeavyCoreColor : Color::White;
}

// In the same local units as the outlines, but written by hand, so a changed barrel needs a new
// value here. The heavy core's barrel ends at x = 948 between y = 286 and 364, whose middle gives
// (436, -5) / 640, or (0.681, -0.008).
Vec2 GetMuzzleLocalPosition(CampaignEnemyType2D type) {
    switch (type) {
        case CampaignEnemyType2D::Shotgun: return {0.531f, 0.08f};
        case CampaignEnemyType2D::Laser: return {0.45f, 0.1f};
        case CampaignEnemyType2D::Repulsor: return {0.609f, 0.048f};
        case CampaignEnemyType2D::HeavyCore: return {0.681f, -0.008f};
        default: return {};
    }
}

// Each entry gives the part, its sorting order and its tint influence. The tables are built
// together on the first call and live until the program ends, so the spans stay valid. Reordering
// a table also changes which production sprite goes to which part, as GetRuntimePartSprites
// matches them by index.
std::span<const Definition> GetParts(CampaignEnemyType2D type) {
    static const Definition shotgun[] = {{ShotgunGrip, 4, 1},
                                         {ShotgunReceiver, 5, 1},
                                         {ShotgunBarrels, 5, 1},
                                         {ShotgunPump, 6, 0},
                                         {ShotgunTrigger, 6, 1}};
    static const Definition laser[] = {{LaserFocusRing, 7, 0},  {LaserBodyShell, 5, 1},      {LaserGrip, 5, 1},
                                       {LaserLowerFrame, 5, 1}, {LaserEmitterHousing, 6, 1}, {LaserCrystal, 8, 0}};
    static const Definition repulsor[] = {
        {RepulsorGrip, 4, 1}, {RepulsorReceiver, 5, 1}, {RepulsorHorn, 5, 1}, {RepulsorHardware, 6, 0}};
    static const Definition heavyCore[] = {
        {HeavyCoreGrip, 4, 1}, {HeavyCoreReceiver, 5, 1}, {HeavyCoreBarrel, 5, 1}, {HeavyCoreMagazine, 4, 1}};
    switch (type) {
        case CampaignEnemyType2D::Shotgun: return shotgun;
        case CampaignEnemyType2D::Laser: return laser;
        case CampaignEnemyType2D::Repulsor: return repulsor;
        case CampaignEnemyType2D::HeavyCore: return heavyCore;
        // Callers loop over the result without asking for support first, so an unknown type has to
        // give an empty span.
        default: return {};
    }
}

std::vector<float> GetRuntimePartTintInfluences(CampaignEnemyType2D type) {
    std::vector<float> influences;
    for (const Definition& definition : GetParts(type)) influences.push_back(definition.bodyTintInfluence);
    return influences;
}

// For the heavy core this gives true for the grip, which comes first, and false for the other
// three. The other weapons get false throughout.
std::vector<bool> GetRuntimePartWhiteTintOnly(CampaignEnemyType2D type) {
    std::vector<bool> flags;
    for (const Definition& definition : GetParts(type)) flags.push_back(UsesWhiteTintOnly(definition.part));
    return flags;
}

std::string_view NameOf(SpecialEnemyWeaponPart2D part) {
    const auto index = static_cast<std::size_t>(part);
    // A value outside the list gives an empty name instead of a read past its end.
    return index < std::size(PartNames) ? PartNames[index] : "";
}

// Converts the outlines anew at each call and keeps the order of the table. LaserFocusRing yields
// four paths; a part without an outline, such as LaserDish, yields none.
std::vector<Path> ColliderPathsFor(SpecialEnemyWeaponPart2D part) {
    std::vector<Path> paths;
    for (const Outline& outline : Outlines) {
        if (outline.part == part) paths.push_back(outline.space.ToLocal(outline.coordinates));
    }
    return paths;
}

// The fill under the details of a drawn part. The heavy core's yellow does not last on a finished
// sprite: NormalizeHealthTintBase turns three of its parts grey and the yellow of the grip white.
Color BaseColorFor(SpecialEnemyWeaponPart2D part) {
    switch (part) {
        case HeavyCoreReceiver:
        case HeavyCoreBarrel:
        case HeavyCoreMagazine:
        case HeavyCoreGrip: return HeavyCoreColor;
        case ShotgunPump: return WoodColor;
        case LaserFocusRing:
        case LaserSupport: return LaserGraphite;
        case LaserDish: return LaserSteel;
        case LaserCrystal: return LaserEmitter;
        case RepulsorHardware: return RepulsorHardwareColor;
        default: return Color::White;
    }
}

bool UsesWhiteTintOnly(SpecialEnemyWeaponPart2D part) {
    return part == HeavyCoreGrip;
}

// Leaves out the grip, whose wood panel would lose its brown. The grip is handled through
// UsesWhiteTintOnly instead, so no part gets both treatments.
bool UsesNeutralHealthTintBase(SpecialEnemyWeaponPart2D part) {
    return part == HeavyCoreReceiver || part == HeavyCoreBarrel || part == HeavyCoreMagazine;
}

Path ReferencePolygon(std::initializer_list<float> coordinates) {
    return Reference.ToLocal(coordinates);
}

// Goes round the corners from the upper left. As y points down on the picture, yMin is the upper
// edge: y from 318 to 332 becomes 0.003 down to -0.019.
Path ReferenceRectangle(float xMin, float yMin, float xMax, float yMax) {
    return ReferencePolygon({xMin, yMin, xMax, yMin, xMax, yMax, xMin, yMax});
}

Path ProductionPixelPolygon(std::initializer_list<float> coordinates) {
    return Production.ToLocal(coordinates);
}

} // namespace SpecialEnemyWeaponArt2D
} // namespace Wexmoral::TwoD
