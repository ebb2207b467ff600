// Every scene of the build list loads from its file and plays a few seconds without an error line:
// a misspelled field, path or asset in any screen fails here first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class ScreensTest : public EngineTest {
 protected:
  ScreensTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
  }
};

TEST_F(ScreensTest, EveryBuildSceneLoadsAndPlaysWithoutErrors) {
  ASSERT_FALSE(engine->buildList().empty());
  for (const auto& entry : engine->buildList()) {
    SCOPED_TRACE(entry.name);
    Log::Clear();
    ASSERT_TRUE(engine->LoadNow(entry.name)) << testing::PrintToString(Log::Errors());
    RunFor(2.0);
    // The preloader moves on by itself; everything else stays where it was opened.
    if (entry.name != "preloader") {
      EXPECT_EQ(SceneManager::GetActiveScene().name(), entry.name);
    }
    EXPECT_THAT(Log::Errors(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace tunas::test
