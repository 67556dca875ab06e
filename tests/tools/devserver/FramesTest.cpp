/*
 * Checks the frame encoders and decoders of both directions against raw bytes, against zlib and
 * against each other. A compressed frame holds the compressed length at offset 0, type and flag at
 * 4 and 5, the inflated size at 6 and zlib data from 10, with zeros up to a multiple of 8; a plain
 * server frame is the message itself, padded. The decoders take a buffer and return the messages,
 * the number of bytes consumed and an error text. The caller drops the consumed bytes and keeps
 * the rest for the next call. The tests share no state.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "devserver/Frames.h"

using devserver::Bytes;

namespace {

// A linear congruential generator: the same length and seed give the same bytes on every run, and
// the bytes hardly compress. Bits 16 to 23 are taken because the low bits of such a generator
// repeat after short periods. The unsigned overflow is intended and well defined.
Bytes bytesOf(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Inflates with zlib directly, so the encoders are checked independently of the project's own
// decoder. len goes in as the capacity and comes out as the real length; data that inflates beyond
// 1 MiB fails the expectation.
Bytes inflated(devserver::ByteView z) {
    Bytes out(1 << 20);
    uLongf len = out.size();
    EXPECT_EQ(uncompress(out.data(), &len, z.data(), static_cast<uLong>(z.size())), Z_OK);
    out.resize(len);
    return out;
}

TEST(Frames, MessageHeadCarriesSizeMinusSixAndTheId) {
    Bytes hb = devserver::makeHeartbeat(1, 0x7F);
    // Ten bytes in all, so the size field is 10 - 6 = 4, little endian. The id at offsets 6 and 7
    // is big endian: FF FE.
    EXPECT_EQ(hb, (Bytes{4, 0, 0, 0, 0, 0, 0xFF, 0xFE, 1, 0x7F}));
    EXPECT_EQ(devserver::messageId(hb), 0xFFFE);
    EXPECT_EQ(Bytes(devserver::messageBody(hb).begin(), devserver::messageBody(hb).end()),
              (Bytes{1, 0x7F}));

    Bytes empty = devserver::makeMessage(0x0209);
    EXPECT_EQ(empty, (Bytes{2, 0, 0, 0, 0, 0, 0x02, 0x09}));
    // Seven bytes are one short of a head. Reading such a message gives id 0 and an empty body,
    // while encoding it throws.
    EXPECT_EQ(devserver::messageId(Bytes(7, 1)), 0);
    EXPECT_TRUE(devserver::messageBody(Bytes(7, 1)).empty());
    EXPECT_THROW(devserver::encodeClientFrame(Bytes(7, 0)), std::invalid_argument);
    EXPECT_THROW(devserver::encodeServerFrame(Bytes(7, 0)), std::invalid_argument);
}

// Every body length from 0 to 80 with random bytes covers compressed lengths of every remainder
// modulo 8, so frames with 1 to 7 padding bytes and frames already a multiple of 8 both occur.
TEST(Frames, ClientFrameHeadPaddingAndRoundTrip) {
    // These flags check the claim above: if the compressed lengths stopped covering both kinds of
    // frame, the test would fail instead of quietly testing less.
    bool sawUnpadded = false, sawPadded = false;
    for (std::size_t n = 0; n <= 80; ++n) {
        SCOPED_TRACE("body length " + std::to_string(n));
        // The length doubles as the seed, so each body differs yet stays reproducible.
        Bytes msg = devserver::makeMessage(0x0103, bytesOf(n, static_cast<std::uint32_t>(n)));
        Bytes frame = devserver::encodeClientFrame(msg);

        // Counts the zlib bytes alone, without the 10-byte head and the padding. With z = 11, for
        // example, 21 bytes are padded to 24.
        std::uint32_t z = devserver::readLE32(frame, 0);
        EXPECT_EQ(frame[4], 0);
        EXPECT_EQ(frame[5], 0x80);
        // Compression starts at message offset 6, so the id travels inside the compressed data and
        // is counted in the inflated size.
        EXPECT_EQ(devserver::readLE32(frame, 6), msg.size() - 6);
        // Fatal, because the padding loop and the subspan below rely on the frame really holding
        // 10 + z bytes.
        ASSERT_EQ(frame.size(), devserver::padTo8(10 + z));
        EXPECT_EQ(frame.size() % 8, 0u);
        for (std::size_t i = 10 + z; i < frame.size(); ++i) {
            EXPECT_EQ(frame[i], 0) << "padding at " << i;
        }
        (10 + z) % 8 == 0 ? sawUnpadded = true : sawPadded = true;
        EXPECT_EQ(inflated(devserver::ByteView(frame).subspan(10, z)),
                  Bytes(msg.begin() + 6, msg.end()));

        auto decoded = devserver::decodeClientFrames(frame);
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.consumed, frame.size());
        ASSERT_EQ(decoded.messages.size(), 1u);
        // The message's first 6 bytes are not in the frame as such; the decoder has to rebuild
        // them from the inflated size for this to match.
        EXPECT_EQ(decoded.messages[0], msg);
    }
    EXPECT_TRUE(sawUnpadded);
    EXPECT_TRUE(sawPadded);
}

TEST(Frames, ClientFramesArrivingByteByByteDecodeEachOnceWhenComplete) {
    Bytes a = devserver::makeHeartbeat(1, 9);
    Bytes b = devserver::makeMessage(0x0101, bytesOf(33, 1));
    Bytes c = devserver::makeMessage(0x0209);
    Bytes fa = devserver::encodeClientFrame(a), fb = devserver::encodeClientFrame(b),
          fc = devserver::encodeClientFrame(c);
    Bytes stream = cat({fa, fb, fc});

    auto whole = devserver::decodeClientFrames(stream);
    EXPECT_EQ(whole.messages, (std::vector<Bytes>{a, b, c}));
    EXPECT_EQ(whole.consumed, stream.size());

    // Plays the part of a receive buffer: it grows by one byte a round and is handed to the
    // decoder from its start.
    Bytes pending;
    std::vector<Bytes> got;
    std::vector<std::size_t> completedAt;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        pending.push_back(stream[i]);
        auto r = devserver::decodeClientFrames(pending);
        ASSERT_EQ(r.error, "");
        for (auto& m : r.messages) {
            got.push_back(m);
            // The number of bytes delivered so far, compared below with the running frame lengths.
            // A message must appear with the last byte of its frame, padding included, neither
            // earlier nor later.
            completedAt.push_back(i + 1);
        }
        // Without this a finished frame would be decoded again on the next byte. While a frame is
        // incomplete consumed is 0 and nothing is erased.
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    }
    EXPECT_EQ(got, (std::vector<Bytes>{a, b, c}));
    EXPECT_EQ(completedAt, (std::vector<std::size_t>{fa.size(), fa.size() + fb.size(),
                                                     stream.size()}));
    EXPECT_TRUE(pending.empty());
}

TEST(Frames, MalformedClientFramesStopDecodingAfterTheGoodOnes) {
    Bytes good = devserver::encodeClientFrame(devserver::makeHeartbeat(1, 1));
    Bytes msg = devserver::makeMessage(0x0101, bytesOf(20, 5));
    struct Case {
        const char* name;
        // Alters a valid frame in place. The copy is encoded afresh for each case, so damage
        // doesn't add up.
        std::function<void(Bytes&)> damage;
    };
    auto setLE32 = [](Bytes& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    // Each case breaks one property of an otherwise valid frame. 0xFFFFFFF0 is -16 as a signed
    // length. The zlib data starts at offset 10 and its last byte, at 10 + z - 1, belongs to the
    // Adler-32 checksum, so flipping a bit there leaves the compressed data itself intact.
    const Case cases[] = {
        {"flag not 0x80", [](Bytes& f) { f[5] = 0; }},
        {"type not 0", [](Bytes& f) { f[4] = 1; }},
        {"compressed length 0", [&](Bytes& f) { setLE32(f, 0, 0); }},
        {"compressed length negative", [&](Bytes& f) { setLE32(f, 0, 0xFFFFFFF0u); }},
        {"compressed length beyond the cap", [&](Bytes& f) { setLE32(f, 0, 0x7FFFFFFF); }},
        {"stated size one more than inflated",
         [&](Bytes& f) { setLE32(f, 6, devserver::readLE32(f, 6) + 1); }},
        {"stated size one less than inflated",
         [&](Bytes& f) { setLE32(f, 6, devserver::readLE32(f, 6) - 1); }},
        {"corrupt zlib data", [](Bytes& f) { f[10] ^= 0xFF; }},
        {"bad Adler-32", [&](Bytes& f) { f[10 + devserver::readLE32(f, 0) - 1] ^= 1; }},
        {"padding not zero", [](Bytes& f) { f.back() = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = devserver::encodeClientFrame(msg);
        // Without padding the frame's last byte would be part of the checksum, and the padding
        // case would test something else.
        ASSERT_NE(bad.size(), 10 + devserver::readLE32(bad, 0)) << "the case needs padding";
        c.damage(bad);
        // The good frame behind the bad one must not be decoded: decoding ends at the bad frame,
        // with consumed pointing at its start.
        auto r = devserver::decodeClientFrames(cat({good, bad, good}));
        EXPECT_NE(r.error, "");
        EXPECT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.consumed, good.size());
    }
}

TEST(Frames, ServerPlainFrameIsTheMessagePaddedToEight) {
    // S = 10: 16 bytes, no padding; S = 3: 9 bytes padded to 16.
    Bytes m16 = devserver::makeMessage(0x0104, bytesOf(8, 2));
    Bytes m9 = devserver::makeMessage(0x0109, Bytes{7});
    Bytes f16 = devserver::encodeServerFrame(m16), f9 = devserver::encodeServerFrame(m9);
    // No extra head is added here: the message's own size field gives the frame length, S + 6
    // rounded up to 8.
    EXPECT_EQ(f16, m16);
    EXPECT_EQ(devserver::readLE32(f16, 0), 10u);
    ASSERT_EQ(f9.size(), 16u);
    EXPECT_EQ(Bytes(f9.begin(), f9.begin() + 9), m9);
    EXPECT_EQ(Bytes(f9.begin() + 9, f9.end()), Bytes(7, 0));

    // The client queues a plain frame whole, padding included.
    auto r = devserver::decodeServerFrames(cat({f9, f16}));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.consumed, 32u);
    EXPECT_EQ(r.messages, (std::vector<Bytes>{f9, f16}));
}

TEST(Frames, ServerCompressedFrameRoundTrip) {
    // Length 0 leaves just the two id bytes to compress.
    for (std::size_t n : {0u, 1u, 9u, 100u, 5000u}) {
        SCOPED_TRACE("body length " + std::to_string(n));
        Bytes msg = devserver::makeMessage(0x0A01, bytesOf(n, 3));
        Bytes frame = devserver::encodeServerFrame(msg, true);
        std::uint32_t z = devserver::readLE32(frame, 0);
        // A nonzero byte 5 marks the frame as compressed; in a plain frame that byte is the zero
        // of the message head.
        EXPECT_NE(frame[5], 0);
        EXPECT_EQ(devserver::readLE32(frame, 6), msg.size() - 6);
        EXPECT_EQ(frame.size(), devserver::padTo8(10 + z));
        EXPECT_EQ(inflated(devserver::ByteView(frame).subspan(10, z)),
                  Bytes(msg.begin() + 6, msg.end()));

        // Queued as the frame's first 6 bytes followed by the inflated bytes.
        auto r = devserver::decodeServerFrames(frame);
        EXPECT_EQ(r.error, "");
        ASSERT_EQ(r.messages.size(), 1u);
        // The first four bytes now hold the compressed length instead of the message size, so the
        // result is not equal to msg. The id still sits at offset 6, which is why messageId works
        // on it.
        Bytes expect(frame.begin(), frame.begin() + 6);
        expect.insert(expect.end(), msg.begin() + 6, msg.end());
        EXPECT_EQ(r.messages[0], expect);
        EXPECT_EQ(devserver::messageId(r.messages[0]), 0x0A01);
    }
}

TEST(Frames, ServerDecoderDropsALengthMismatchAndReportsUnreadableFrames) {
    Bytes next = devserver::encodeServerFrame(devserver::makeHeartbeat(1, 2));
    Bytes mismatch = devserver::encodeServerFrame(devserver::makeMessage(0x0102, bytesOf(9, 4)),
                                                  true);
    // The inflated size is 17 - 6 = 11, so raising its low byte to 12 causes no carry. The client
    // decoder treats such a mismatch as an error, whereas this one counts the frame as dropped and
    // goes on.
    mismatch[6] += 1;  // U one more than the inflated length
    auto r = devserver::decodeServerFrames(cat({mismatch, next}));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.dropped, 1u);
    EXPECT_EQ(r.messages, (std::vector<Bytes>{next}));

    auto corrupt = devserver::decodeServerFrames(
        cat({next, devserver::corruptCompressedFrame(devserver::makeHeartbeat(1, 3))}));
    EXPECT_NE(corrupt.error, "");
    EXPECT_EQ(corrupt.messages.size(), 1u);
    // Stops in front of the unreadable frame, keeping the message already decoded.
    EXPECT_EQ(corrupt.consumed, next.size());

    Bytes zero = next;
    // The heartbeat's size field is 4, held in its lowest byte, so this makes the stated length 0.
    zero[0] = 0;
    EXPECT_NE(devserver::decodeServerFrames(zero).error, "");

    // Fewer than 6 bytes, or a frame not yet complete: nothing read, nothing lost.
    for (std::size_t n : {0u, 5u, 15u}) {
        auto part = devserver::decodeServerFrames(devserver::ByteView(mismatch).first(n));
        EXPECT_EQ(part.consumed, 0u);
        EXPECT_EQ(part.error, "");
        EXPECT_TRUE(part.messages.empty());
    }
}

TEST(Frames, FaultFramesKeepAPlausibleHead) {
    Bytes msg = devserver::makeMessage(0x0104, bytesOf(40, 6));
    Bytes good = devserver::encodeServerFrame(msg, true);
    Bytes bad = devserver::corruptCompressedFrame(msg);
    ASSERT_EQ(bad.size(), good.size());
    // The heads are identical, so the damage shows only when the data is inflated.
    EXPECT_EQ(Bytes(bad.begin(), bad.begin() + 10), Bytes(good.begin(), good.begin() + 10));
    EXPECT_NE(bad, good);

    Bytes big = devserver::oversizedFrame(msg, 1000);
    EXPECT_EQ(devserver::readLE32(big, 0), 1000u);
    Bytes plain = devserver::encodeServerFrame(msg);
    // Nothing but the length field differs from the plain frame. With 1000 stated and 48 bytes
    // present, the decoder waits for more instead of reporting an error.
    EXPECT_EQ(Bytes(big.begin() + 4, big.end()), Bytes(plain.begin() + 4, plain.end()));
    auto waiting = devserver::decodeServerFrames(big);
    EXPECT_EQ(waiting.consumed, 0u);
    EXPECT_EQ(waiting.error, "");
    // A length this large must be refused at once; otherwise the decoder would go on waiting for
    // data that doesn't come.
    EXPECT_NE(devserver::decodeServerFrames(devserver::oversizedFrame(msg, 0x7FFFFFF0)).error, "");
}

}  // namespace
