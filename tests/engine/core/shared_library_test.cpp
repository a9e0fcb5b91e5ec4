/*
 * Opens the C library by name, binds one of its functions and calls it, then checks the two
 * failures, a missing symbol and a missing library, which come back as a false result with an
 * error text.
 */
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(SharedLibraryTest, OpensByNameBindsFunctionsAndSaysWhatIsMissing) {
  std::string error;
  std::optional<SharedLibrary> c = SharedLibrary::open("libc.so.6", error);
  ASSERT_TRUE(c) << error;
  // Taking the type from the header's declaration gives the pointer the function's real signature.
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(c->bind(length, "strlen", error)) << error;
  EXPECT_EQ(length("chevron"), 7u);

  decltype(&std::strlen) nothing = nullptr;
  EXPECT_FALSE(c->bind(nothing, "noSuchFunctionAnywhere", error));
  EXPECT_EQ(nothing, nullptr);
  EXPECT_EQ(error, "libc.so.6 has no noSuchFunctionAnywhere");

  // Emptied so that the text checked below can only come from the failed open.
  error.clear();
  EXPECT_FALSE(SharedLibrary::open("libwayring-none.so.0", error));
  EXPECT_NE(error.find("libwayring-none.so.0"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
