"""What the game takes of a sound before it reads it, measured from the file as the game checks it once it is read."""

# An Ogg page's header is 27 bytes, its granule position (a stream's frames) the 8 from byte 6; the first page holds
# only the identification header, its channels at byte 39 and its rate in the 4 from 40.
OGG_HEADER_SIZE = 27
OGG_PAGE_START = b"OggS\0"
GRANULE_BYTES = slice(6, 14)
CHANNELS_AT = 39
SAMPLE_RATE_BYTES = slice(40, 44)


def format_of(data):
    """The channels and rate of the first page's header, and the position of the last page, which is the clip's
    length, as the sound and music files state them."""
    last = data.rfind(OGG_PAGE_START, 0, len(data) - OGG_HEADER_SIZE + len(OGG_PAGE_START))
    granule = data[last + GRANULE_BYTES.start:last + GRANULE_BYTES.stop]
    return {"frames": int.from_bytes(granule, "little"), "channels": data[CHANNELS_AT],
            "sampleRate": int.from_bytes(data[SAMPLE_RATE_BYTES], "little")}
