// Files of a listing read ahead on threads and taken in order: the same
// contents, in the same order, with the same failures, whatever the number
// of threads.

#include "platform/ReadAhead.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "platform/DirectoryListing.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

struct ReadAheadCase {
    unsigned threads;
    int files;  // more than the threads hold ahead, for the larger ones
};

class ReadAheadTest : public ScriptedTest, public ::testing::WithParamInterface<ReadAheadCase> {
protected:
    ReadAheadTest() { makeDirectory("D"); }

    // File n holds its own number repeated, so that a file taken in the
    // wrong place or half read shows; every seventh name is one that cannot
    // be read (missing, a directory or a dangling link), in turn.
    static std::string contentOf(int n) {
        std::string text;
        for (int i = 0; i <= n % 300; ++i)
            text += std::to_string(n) + "\r\n";
        return text;
    }
    std::vector<std::string> makeFiles(int count) {
        std::vector<std::string> names;
        for (int n = 0; n < count; ++n) {
            std::string name = std::to_string(n) + ".026";
            if (n % 7 == 3) {
                if (n % 3 == 1)
                    makeDirectory("D/" + name);
                else if (n % 3 == 2)
                    ::symlink("nowhere", ("D/" + name).c_str());
            } else {
                writeFileBytes("D/" + name, contentOf(n));
            }
            names.push_back(name);
        }
        return names;
    }
};

TEST_P(ReadAheadTest, GivesEveryFileInOrderAndTheFailuresInTheirPlace) {
    const ReadAheadCase c = GetParam();
    const std::vector<std::string> names = makeFiles(c.files);
    const DirectoryListing listing = DirectoryListing::read("D");
    ReadAhead reader(listing, names, c.threads);
    EXPECT_EQ(reader.size(), names.size());
    EXPECT_EQ(reader.threads(), c.files < 16 ? 0u : c.threads);

    std::string content = "left from before";
    for (int n = 0; n < c.files; ++n) {
        const bool readable = n % 7 != 3;
        EXPECT_EQ(reader.next(content), readable) << n;
        EXPECT_EQ(content, readable ? contentOf(n) : "") << n;
    }
    EXPECT_FALSE(reader.next(content));
    EXPECT_EQ(content, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, ReadAheadTest,
                         ::testing::Values(ReadAheadCase{3, 0}, ReadAheadCase{3, 5}, ReadAheadCase{0, 40},
                                           ReadAheadCase{1, 16}, ReadAheadCase{2, 17}, ReadAheadCase{3, 1000},
                                           ReadAheadCase{1, 700}));

class ReadAheadStopTest : public ReadAheadTest {};

TEST_F(ReadAheadStopTest, ALetGoReaderStopsItsThreadsWhereverTheyAre) {
    const std::vector<std::string> names = makeFiles(2000);
    const DirectoryListing listing = DirectoryListing::read("D");
    for (int taken : {0, 1, 500}) {
        ReadAhead reader(listing, names, 3);
        std::string content;
        for (int n = 0; n < taken; ++n)
            reader.next(content);
        if (taken > 0) {
            EXPECT_EQ(content, contentOf(taken - 1));
        }
        // Leaving the scope joins the threads, also those waiting for room.
    }
}

TEST_F(ReadAheadStopTest, NamesAreFoundAsTheListingFindsThem) {
    writeFileBytes("D/1.026", "one");
    writeFileBytes("D/Velka.TXT", "velka");
    std::vector<std::string> names(20, "velka.txt");
    names.push_back("1.026");
    names.push_back("nic");
    const DirectoryListing listing = DirectoryListing::read("D");
    ReadAhead reader(listing, names, 2);
    std::string content;
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(reader.next(content));
        EXPECT_EQ(content, "velka");
    }
    EXPECT_TRUE(reader.next(content));
    EXPECT_EQ(content, "one");
    EXPECT_FALSE(reader.next(content));
}

}  // namespace

}  // namespace fakturace
