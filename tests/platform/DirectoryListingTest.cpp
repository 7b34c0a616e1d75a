// One listing of a directory: names found without regard to letter case by
// the rules of resolvePath, regular files told from the rest, files read
// through it whole, and lines split as views.

#include "platform/DirectoryListing.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class DirectoryListingTest : public ScriptedTest {
protected:
    DirectoryListingTest() {
        makeDirectory("D");
        for (const char* name : {"hra.txt", "Hra.txt", "HRA.TXT", "kopie.TXT", ".skryty", "0.002"})
            writeFileBytes(std::string("D/") + name, name);
        makeDirectory("D/Sub.txt");
        ::symlink("kopie.TXT", "D/odkaz.txt");
        ::symlink("nikde.txt", "D/mrtvy.txt");
        ::symlink("Sub.txt", "D/adresar");
    }
};

struct LookupCase {
    const char* asked;
    const char* found;  // nullptr: not found
    bool regular;
};

class ListingLookup : public DirectoryListingTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ListingLookup, FindsAsResolvePathDoes) {
    const LookupCase& c = GetParam();
    const DirectoryListing listing = DirectoryListing::read("D");
    const DirectoryListing::Entry* e = listing.find(c.asked);
    if (!c.found) {
        EXPECT_EQ(e, nullptr) << c.asked;
        return;
    }
    ASSERT_NE(e, nullptr) << c.asked;
    EXPECT_EQ(e->name, c.found);
    EXPECT_EQ(e->regular, c.regular) << c.asked;
    // The same answer as resolving the path name by name on the disk.
    EXPECT_EQ(resolvePath(std::string("D/") + c.asked), std::string("D/") + c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListingLookup,
    ::testing::Values(LookupCase{"hra.txt", "hra.txt", true},       // exact match wins
                      LookupCase{"Hra.txt", "Hra.txt", true},       // exact match wins
                      LookupCase{"hRA.txt", "HRA.TXT", true},       // else the first in byte order
                      LookupCase{"KOPIE.txt", "kopie.TXT", true},   // the only match, in another case
                      LookupCase{"sub.TXT", "Sub.txt", false},      // a directory is found, not regular
                      LookupCase{"ODKAZ.TXT", "odkaz.txt", true},   // a link to a file is regular
                      LookupCase{"mrtvy.txt", "mrtvy.txt", false},  // a dangling link is not
                      LookupCase{"adresar", "adresar", false},      // nor a link to a directory
                      LookupCase{".SKRYTY", ".skryty", true},       // names with a dot in front too
                      LookupCase{"0.002", "0.002", true}, LookupCase{"nic.txt", nullptr, false},
                      LookupCase{"hra.tx", nullptr, false}, LookupCase{"", nullptr, false},
                      LookupCase{".", nullptr, false}, LookupCase{"..", nullptr, false}));

TEST_F(DirectoryListingTest, HoldsEveryEntryButDotAndDotDot) {
    const DirectoryListing listing = DirectoryListing::read("D");
    std::vector<std::string> names;
    for (const auto& e : listing.entries())
        names.push_back(e.name);
    // In the directory's own order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".skryty", "0.002", "HRA.TXT", "Hra.txt", "Sub.txt", "adresar",
                                               "hra.txt", "kopie.TXT", "mrtvy.txt", "odkaz.txt"}));
    EXPECT_EQ(listing.size(), names.size());
    EXPECT_EQ(listing.directory(), "D");
}

TEST_F(DirectoryListingTest, AMissingDirectoryOrAFileListsNothing) {
    for (const char* dir : {"missing", "D/hra.txt"}) {
        const DirectoryListing listing = DirectoryListing::read(dir);
        EXPECT_EQ(listing.size(), 0u) << dir;
        EXPECT_EQ(listing.find("hra.txt"), nullptr) << dir;
    }
}

TEST_F(DirectoryListingTest, ReadsFilesWholeAndReplacesTheContentGiven) {
    // Larger than one read, with bytes of every value.
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big.push_back(static_cast<char>(i * 7 % 256));
    writeFileBytes("D/velky.bin", big);
    writeFileBytes("D/prazdny", "");
    const DirectoryListing listing = DirectoryListing::read("D");
    std::string content = "left from before";
    ASSERT_TRUE(listing.readFile(*listing.find("velky.bin"), content));
    EXPECT_EQ(content, big);
    ASSERT_TRUE(listing.readFile(*listing.find("KOPIE.TXT"), content));
    EXPECT_EQ(content, "kopie.TXT");
    ASSERT_TRUE(listing.readFile(*listing.find("odkaz.txt"), content));
    EXPECT_EQ(content, "kopie.TXT");
    ASSERT_TRUE(listing.readFile(*listing.find("prazdny"), content));
    EXPECT_EQ(content, "");
}

TEST_F(DirectoryListingTest, WhatCannotBeReadGivesFalseAndNoContent) {
    DirectoryListing listing = DirectoryListing::read("D");
    std::string content = "x";
    EXPECT_FALSE(listing.readFile(*listing.find("Sub.txt"), content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(listing.readFile(*listing.find("mrtvy.txt"), content));
    // Gone since it was listed.
    std::filesystem::remove("D/hra.txt");
    content = "x";
    EXPECT_FALSE(listing.readFile(*listing.find("hra.txt"), content));
    EXPECT_EQ(content, "");
    // A listing handed on keeps its directory open; the one it came from
    // reads nothing.
    DirectoryListing moved = std::move(listing);
    EXPECT_TRUE(moved.readFile(*moved.find("0.002"), content));
    EXPECT_EQ(content, "0.002");
    DirectoryListing empty;
    DirectoryListing::Entry entry{"0.002", true};
    EXPECT_FALSE(empty.readFile(entry, content));
}

TEST_F(DirectoryListingTest, ReadsFromTheDirectoryItListedAfterTheCurrentDirectoryChanges) {
    const DirectoryListing listing = DirectoryListing::read("D");
    ASSERT_TRUE(changeDirectory("D/Sub.txt"));
    std::string content;
    EXPECT_TRUE(listing.readFile(*listing.find("0.002"), content));
    EXPECT_EQ(content, "0.002");
    ASSERT_TRUE(changeDirectory(dir.path()));
}

class LineViews : public ::testing::TestWithParam<const char*> {};

TEST_P(LineViews, SplitAsSplitLinesDoes) {
    const std::string text = GetParam();
    std::vector<std::string_view> views = {"left", "from before"};
    splitLineViews(text, views);
    const std::vector<std::string> lines = splitLines(text);
    ASSERT_EQ(views.size(), lines.size()) << text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(views[i], lines[i]) << text << " line " << i;
}

INSTANTIATE_TEST_SUITE_P(Texts, LineViews,
                         ::testing::Values("", "a", "a\r\nb\nc", "a\r\n\r\n", "x\ry\r\n", "\n", "\r\n\r\n", "\r",
                                           "a\n\nb", "last line without end\r\nx"));

TEST_F(DirectoryListingTest, ListingHoldsOrdinaryFilesOnlyInByteOrder) {
    ASSERT_TRUE(makeDirectory("L"));
    writeFileBytes("L/b.txt", "12");
    writeFileBytes("L/B.TXT", "1");
    writeFileBytes("L/a.txt", "");
    writeFileBytes("L/.hidden.txt", "x");
    ASSERT_TRUE(makeDirectory("L/DIR.TXT"));
    writeFileBytes("L/c.dat", "x");
    auto list = listFiles("L", "*.TXT");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "B.TXT");
    EXPECT_EQ(list[1].name, "a.txt");
    EXPECT_EQ(list[2].name, "b.txt");
    EXPECT_EQ(list[2].size, 2u);
    EXPECT_EQ(listFiles("L", "*.*").size(), 4u);
    EXPECT_TRUE(listFiles("missing", "*.*").empty());
}

}  // namespace

}  // namespace fakturace
