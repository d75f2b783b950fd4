/*
 * Smoke test that feeds one line to the settings parser and one to the language parser, then
 * compares defaults, texts and formatted values with fixed ones.
 */
#include <gtest/gtest.h>

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"

namespace {

TEST(ConfigSmoke, DefaultsAndOneLineEach) {
    zorvik::TSettings settings;
    EXPECT_EQ(settings.num_edit, 45);
    EXPECT_TRUE(zorvik::ApplySettingsLine(settings, "num_edit|60|"));
    EXPECT_EQ(settings.num_edit, 60);

    zorvik::LangTexts texts;
    EXPECT_EQ(zorvik::LangTexts::Count(), 207u + 7u + 85u + 4u);
    EXPECT_EQ(texts.Get("soob_data"), "Данные сохранены!");
    EXPECT_TRUE(zorvik::ApplyLanguageLine(texts, "main_caption:="));
    EXPECT_EQ(texts.Get("main_caption"), "");

    EXPECT_EQ(zorvik::FileErrorMessage(5), "Отказано в доступе.");
    // The text form puts blue first: 255, 204, 202 become FF, CC, CA.
    EXPECT_EQ(zorvik::ColourToText(zorvik::RgbColour(202, 204, 255)), "$00FFCCCA");
}

} // namespace
