// Message boxes: tests see them through the hook; without a QApplication they go to stderr.
#include "platform/messagebox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, RecorderSeesKindAndTextThenRestoresHook)
{
    std::vector<std::string> outer;
    setMessageHook([&](TMessageKind, const std::string& text) { outer.push_back(text); });
    {
        TMessageRecorder recorder;
        showMessage("Ready...");
        showErrorMessage("Error initialising row 3: \xC2\xB0" "C");
        ASSERT_EQ(recorder.shown.size(), 2u);
        EXPECT_EQ(recorder.shown[0].kind, TMessageKind::Plain);
        EXPECT_EQ(recorder.shown[0].text, "Ready...");
        EXPECT_EQ(recorder.shown[1].kind, TMessageKind::Error);
        EXPECT_EQ(recorder.shown[1].text, "Error initialising row 3: \xC2\xB0" "C");
    }
    showMessage("after");
    setMessageHook({});
    EXPECT_THAT(outer, testing::ElementsAre("after"));
}

// A failure before the QApplication exists (the documents folder check) must still be told,
// and creating a box then would end the process.
TEST(MessageBoxTest, WithoutApplicationWritesToStandardError)
{
    testing::internal::CaptureStderr();
    showErrorMessage("Could not find My Documents folder location.");
    showMessage("plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Could not find My Documents folder location.\nplain\n");
}

} // namespace
