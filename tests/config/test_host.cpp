#include "config/core/host.h"

#include <gtest/gtest.h>

namespace {

// A host that overrides nothing answers every question with its default and cancels every dialog,
// which is what the headless driver does when nothing is queued.
TEST(HostDefaults, QuestionsTakeTheDefaultAndDialogsCancel) {
    zorvik::Host host;
    EXPECT_EQ(host.Ask("?", zorvik::QuestionButtons::YesNoCancel, zorvik::Answer::Cancel),
              zorvik::Answer::Cancel);
    EXPECT_FALSE(host.OpenFileDialog({}).has_value());
    EXPECT_FALSE(host.SaveFileDialog({}).has_value());
    EXPECT_EQ(host.ClipboardText(), "");
}

} // namespace
