// The link's query ring: records whose length field or payload wrap at the end
// of the block, overflow, short destinations, oversized records, and several
// writers racing a reader and resets.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Comm.h"

namespace ORVANE_TEST_UNIT {

std::string readRecord(RingBuffer* ring, unsigned dstLen = 2048)
{
    std::vector<char> buf(dstLen + 1, 0);
    const unsigned n = bufferRead(ring, buf.data(), dstLen);
    return std::string(buf.data(), n);
}

void write(RingBuffer* ring, const std::string& s)
{
    ASSERT_EQ(bufferWrite(ring, s.data(), unsigned(s.size())), s.size() + 4);
}

// Place the write position so that 0..4 bytes (and more) remain before the
// end, then store a record: length field and payload must both come back.
TEST(Ring, RecordsThatWrapAtTheEndComeBackIntact)
{
    const unsigned capacity = 32;
    for (unsigned lead = 0; lead < capacity; ++lead) {
        RingBuffer ring;
        ASSERT_EQ(bufferInit(&ring, capacity), 0);
        if (lead >= 4) {
            // A filler record moves both positions forward by lead bytes.
            write(&ring, std::string(lead - 4, 'f'));
            EXPECT_EQ(readRecord(&ring), std::string(lead - 4, 'f'));
        }
        const std::string payload = "CX M105 " + std::to_string(lead) + "\r\n";
        write(&ring, payload);
        EXPECT_EQ(readRecord(&ring), payload) << "lead " << lead;
        bufferFree(&ring);
    }
}

// Dropping one query's records keeps every other record, in order, also
// when records wrap at the end of the block; what is left is read whole.
TEST(Ring, DropRemovesOnlyThatRecordWhereverItLies)
{
    const unsigned capacity = 64;
    const std::string drop = "CX M38\r\n";
    for (unsigned lead = 0; lead < capacity; lead += 5) {
        RingBuffer ring;
        ASSERT_EQ(bufferInit(&ring, capacity), 0);
        if (lead >= 4) {
            write(&ring, std::string(lead - 4, 'f'));
            ASSERT_EQ(readRecord(&ring), std::string(lead - 4, 'f'));
        }
        write(&ring, drop);
        write(&ring, "CX M105\r\n");
        write(&ring, drop);
        write(&ring, "CX M121\r\n");
        EXPECT_EQ(bufferDrop(&ring, drop.data(), unsigned(drop.size())), 2u) << "lead " << lead;
        EXPECT_EQ(bufferDrop(&ring, drop.data(), unsigned(drop.size())), 0u) << "lead " << lead;
        EXPECT_EQ(readRecord(&ring), "CX M105\r\n") << "lead " << lead;
        EXPECT_EQ(readRecord(&ring), "CX M121\r\n") << "lead " << lead;
        EXPECT_EQ(ring.used, 0u);
        // A record stored after the drop comes next, not a stale token.
        write(&ring, "CX M120\r\n");
        EXPECT_EQ(readRecord(&ring), "CX M120\r\n") << "lead " << lead;
        bufferFree(&ring);
    }
}

TEST(Ring, FullRingIsEmptiedAndTheNewRecordStored)
{
    RingBuffer ring;
    ASSERT_EQ(bufferInit(&ring, 40), 0);
    write(&ring, std::string(12, 'a')); // 16 bytes
    write(&ring, std::string(12, 'b')); // 32 bytes
    write(&ring, std::string(6, 'c'));  // needs 10, only 8 free: everything dropped first
    EXPECT_EQ(ring.used, 10u);
    EXPECT_EQ(readRecord(&ring), std::string(6, 'c'));
    EXPECT_EQ(ring.used, 0u);
    bufferFree(&ring);
}

TEST(Ring, ShortDestinationLosesOnlyThatRecord)
{
    RingBuffer ring;
    ASSERT_EQ(bufferInit(&ring, 64), 0);
    write(&ring, "CX M114\r\n");
    write(&ring, "CX M105\r\n");
    EXPECT_EQ(readRecord(&ring, 4), "");
    EXPECT_EQ(readRecord(&ring), "CX M105\r\n");
    bufferFree(&ring);
}

TEST(Ring, RecordLargerThanTheRingIsRefusedAndTheRingKept)
{
    RingBuffer ring;
    ASSERT_EQ(bufferInit(&ring, 32), 0);
    write(&ring, "keep");
    EXPECT_EQ(bufferWrite(&ring, std::string(29, 'x').data(), 29), 0u);
    EXPECT_EQ(readRecord(&ring), "keep");
    bufferFree(&ring);
}

TEST(Ring, NullArgumentsFail)
{
    RingBuffer ring;
    EXPECT_EQ(bufferInit(nullptr, 8), -1);
    EXPECT_EQ(bufferInit(&ring, 0), -1);
    EXPECT_EQ(bufferReset(nullptr), -1);
    EXPECT_EQ(bufferWrite(nullptr, "x", 1), 0u);
    char dst[4];
    EXPECT_EQ(bufferRead(nullptr, dst, 4), 0u);
}

// Writers store self-checking records while another thread resets the ring;
// the reader must only ever see whole records, never a length with someone
// else's (or stale) payload.
TEST(Ring, WritersReaderAndResetsNeverProduceATornRecord)
{
    RingBuffer ring;
    ASSERT_EQ(bufferInit(&ring, 256), 0);
    std::atomic<bool> writing{true};
    std::atomic<long> good{0}, bad{0};

    auto makeRecord = [](int writer, int seq) {
        // writer id, sequence, a body whose length and bytes derive from both
        const int len = 1 + (writer * 7 + seq) % 40;
        std::string body(size_t(len), char('a' + (writer + seq) % 26));
        return std::to_string(writer) + ":" + std::to_string(seq) + ":" + body + "#";
    };
    auto check = [&](const std::string& r) {
        if (r == "END")
            return;
        int w = -1, s = -1;
        if (sscanf(r.c_str(), "%d:%d:", &w, &s) != 2 || w < 0 || s < 0) {
            ++bad;
            return;
        }
        if (r == makeRecord(w, s))
            ++good;
        else
            ++bad;
    };

    std::thread reader([&] {
        for (;;) {
            const std::string r = readRecord(&ring);
            if (r == "END")
                return;
            check(r);
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            // On a loaded machine the reader may not run at all during the
            // first 20,000 records; writing goes on until it has read some
            // while the resets still run, so the check is never vacuous.
            for (int seq = 0; seq < 20000 || (good.load() < 100 && seq < 50000000); ++seq) {
                const std::string r = makeRecord(w, seq);
                bufferWrite(&ring, r.data(), unsigned(r.size()));
            }
        });
    }
    std::thread resetter([&] {
        while (writing) {
            bufferReset(&ring);
            std::this_thread::yield();
        }
    });
    for (auto& t : writers)
        t.join();
    writing = false;
    resetter.join();
    const std::string end = "END";
    bufferWrite(&ring, end.data(), 3);
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(good.load(), 0);
    bufferFree(&ring);
}

} // namespace
