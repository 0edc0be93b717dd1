// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/shared_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <utility>

extern "C" float tenlio_no_such_function(float);  // declared only: no library has it

namespace tenlio {
namespace {

constexpr const char* kMath = "libm.so.6";

// The list takes the macro to apply as its argument, so the members of the table and the names
// given to the loader come from one place and cannot drift apart.
#define TEST_MATH_FUNCTIONS(F) F(cosf) F(sqrtf)
struct MathCalls {
    TEST_MATH_FUNCTIONS(TENLIO_CALL_MEMBER)
};
// One function the library has and one it lacks: a single missing name must refuse the whole
// table.
#define TEST_PARTLY_MISSING_FUNCTIONS(F) F(cosf) F(tenlio_no_such_function)
struct PartlyMissingCalls {
    TEST_PARTLY_MISSING_FUNCTIONS(TENLIO_CALL_MEMBER)
};

// Held for the run, as the engines hold theirs.
const MathCalls* Math() {
    // A local static loads on the first call only; later calls return the same pointer, null
    // included.
    static const MathCalls* const math = TENLIO_LOAD_FOR_THE_RUN(MathCalls, TEST_MATH_FUNCTIONS, kMath);
    return math;
}

TEST(SharedLibrary, ATableHoldsTheLibrarysFunctionsByName) {
    const MathCalls* math = Math();
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->cosf(0.0f), 1.0f);
    EXPECT_EQ(math->sqrtf(9.0f), 3.0f);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionOrAPathGivesNoTable) {
    EXPECT_EQ(TENLIO_LOAD_FOR_THE_RUN(MathCalls, TEST_MATH_FUNCTIONS, "libtenlio-no-such-library.so.0"), nullptr);
    EXPECT_EQ(TENLIO_LOAD_FOR_THE_RUN(PartlyMissingCalls, TEST_PARTLY_MISSING_FUNCTIONS, kMath), nullptr);
    // The library's own file by its path is refused: only sonames are opened.
    ASSERT_NE(Math(), nullptr);
    // dladdr tells which file cosf was loaded from. That file surely exists and loads by its
    // soname, so the refusals below can only come from its being named by a path; the check for a
    // slash makes sure it is one.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(Math()->cosf), &info), 0);
    const std::string path = info.dli_fname;
    ASSERT_NE(path.find('/'), std::string::npos);
    EXPECT_FALSE(SharedLibrary(path).Loaded());
    EXPECT_EQ(TENLIO_LOAD_FOR_THE_RUN(MathCalls, TEST_MATH_FUNCTIONS, path), nullptr);
}

TEST(SharedLibrary, AFunctionNotFoundIsNullAndAMovedLibraryTakesItsHandleAlong) {
    SharedLibrary math(kMath);
    ASSERT_TRUE(math.Loaded());
    // Starts out non-null, so the null found after the failed Bind was written by Bind itself.
    float (*function)(float) = &::cosf;
    EXPECT_FALSE(math.Bind(function, "tenlio_no_such_function"));
    EXPECT_EQ(function, nullptr);

    // The handle goes to the new object; the old one reports itself not loaded and binds nothing,
    // even a name the library has.
    SharedLibrary moved = std::move(math);
    EXPECT_FALSE(math.Loaded());
    EXPECT_FALSE(math.Bind(function, "cosf"));
    EXPECT_TRUE(moved.Loaded());
    ASSERT_TRUE(moved.Bind(function, "cosf"));
    // Called while `moved` is still in scope and holds the library.
    EXPECT_EQ(function(0.0f), 1.0f);
}

}  // namespace
}  // namespace tenlio
