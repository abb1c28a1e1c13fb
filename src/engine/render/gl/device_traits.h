#pragma once

namespace Wexmoral::Gl {

/// The ways that drawing takes for the device that draws, each named once and read where it is taken. Each was made
/// for the software rasteriser that the bench runs on, where it saves the most; docs/rendering.md says what each
/// promises, what it saves on which device, and the test that guards it. Until another device has been measured, every
/// one takes the same ways, so the device asks its driver nothing for them.
struct DeviceTraits {
    /// The samples under which the kept backdrop is laid are cleared whole, not only in the tiles that the frame before
    /// drew in: the software rasteriser clears a part of a target by drawing on it, at twice the cost.
    bool clearSamplesWhole = true;
    /// Once the kept backdrop is copied or its samples cleared, the device is flushed, so that its threads do that
    /// while the rest of the frame is sent to them.
    bool flushAfterKeptBackdrop = true;
    /// Over the kept backdrop, the samples are resolved only in the tiles that the frame drew in, and the backdrop is
    /// copied elsewhere: the software rasteriser resolves pixel by pixel.
    bool resolveDrawnTilesOnly = true;
    /// A shader is compiled apart for each way of its `specialise`d properties being 0: the software rasteriser runs
    /// both ways of every branch.
    bool specialiseZeroProperties = true;
    /// A picture's smaller levels are built here wherever its whole premultiplied picture is at hand, not by the card:
    /// the software rasteriser builds them with a blit whose shaders it compiles when first used.
    bool buildLevelsHere = true;
    /// A program whose link compiled its sources is made again from its own binary, with the allocator's free pages
    /// given back in between: the software rasteriser's compiler leaves such a program's heap spread over about half
    /// a megabyte more of resident pages than one that its shader cache gave, for the program's whole life.
    bool remakeCompiledProgramsFromBinary = true;
    /// After a draw with a program whose stages were compiled, in a way that it had not been drawn in (into another
    /// kind of target, with another blend, reading another kind of picture), the allocator's free pages are given back
    /// to the system: the software rasteriser compiles the program's machine code for each such way within that draw,
    /// and what its compiler freed stays resident among the heap's pages.
    bool givePagesBackAfterFirstDraws = true;
};

} // namespace Wexmoral::Gl
