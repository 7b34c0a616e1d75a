#include "backup/TypedPath.h"

#include <gtest/gtest.h>

namespace fakturace {

namespace {

struct PathCase {
    const char* typed;
    const char* host;
};

class TypedPathMapping : public ::testing::TestWithParam<PathCase> {};

TEST_P(TypedPathMapping, MapsOntoThisFileSystem) {
    EXPECT_EQ(typedPathToHost(GetParam().typed), GetParam().host) << "typed: " << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedPathMapping,
    ::testing::Values(PathCase{"A:\\", "/mnt/a/"},                 // the default
                      PathCase{"C:\\ZALOHY\\", "/mnt/c/ZALOHY/"},  // drive letter in lower case, names kept
                      PathCase{"c:\\Zal\\", "/mnt/c/Zal/"}, PathCase{"D:", "/mnt/d"},  // a bare drive is its root
                      PathCase{"D:ZAL\\", "/mnt/d/ZAL/"},  // drive-relative: from the drive's root
                      PathCase{"", "/"},                   // empty: the root
                      PathCase{"\\", "/"}, PathCase{"ZALOHY\\", "ZALOHY/"},  // relative stays relative
                      PathCase{"..\\ZAL\\", "../ZAL/"}, PathCase{"\\tmp\\x\\", "/tmp/x/"},
                      PathCase{"/tmp/x/\\", "/tmp/x//"},  // Linux separators pass through
                      PathCase{"1:\\", "1:/"},            // not a drive letter
                      PathCase{"AB:\\", "AB:/"}));

}  // namespace

}  // namespace fakturace
