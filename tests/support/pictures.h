#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace Wexmoral {

/// Draws the current frame on an offscreen context. When the environment variable QUENBRISK_PICTURES names a folder,
/// a picture that has a name is also saved there as NAME.png, to be looked at.
std::shared_ptr<Texture> DrawPicture(std::string_view name = {});

bool SamePicture(const Texture& a, const Texture& b);
/// A picture whose pixels can be read: the picture itself, or for one only drawn that keeps its compressed data, a
/// copy inflated from it, in the same channels.
std::shared_ptr<const Texture> Readable(std::shared_ptr<const Texture> picture);
/// The most that two pictures of one size differ by in any pixel's colour, in steps of 1/255.
int MostApart(const Texture& a, const Texture& b);

} // namespace Wexmoral
