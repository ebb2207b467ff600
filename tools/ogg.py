"""The one way the generators encode OGG Vorbis: oggenc with a stream serial made from the file's
name, in place of the random one oggenc draws, so two builds of one commit give the same bytes."""
import zlib


def encode_command(wav, out, quality, name):
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    return ["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", str(out), wav]
