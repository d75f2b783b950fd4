// The English language file shipped beside the program: plain ASCII lines "key:=text", one for every
// text of the table, and texts that fit the fixed parts of the windows they go into.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "config/core/lang.h"
#include "support/recording_host.h"

namespace {

const std::string kLangFolder = std::string(ZORVIK_TEST_DATA) + "/../../resources/lang";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(EnglishFile, AsciiLinesOfKnownKeysCoveringTheTable) {
    const std::string content = ReadAll(kLangFolder + "/english.txt");
    ASSERT_FALSE(content.empty());
    std::set<std::string> keys;
    std::istringstream lines(content);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        for (unsigned char c : line)
            EXPECT_LT(c, 0x80) << "line " << number << ": " << line;
        const auto mark = line.find(":=");
        ASSERT_NE(mark, std::string::npos) << "line " << number << ": " << line;
        const std::string key = line.substr(0, mark);
        EXPECT_TRUE(zorvik::LangTexts::IsKnown(key)) << "line " << number << ": " << key;
        EXPECT_TRUE(keys.insert(key).second) << "line " << number << ": " << key << " twice";
    }
    for (std::size_t i = 0; i < zorvik::LangTexts::Count(); ++i)
        EXPECT_TRUE(keys.count(std::string(zorvik::LangTexts::Entry(i).key)))
            << "no English text for " << zorvik::LangTexts::Entry(i).key;
}

// The answer buttons of the close question keep their Russian captions in every language: the English
// question points at the button by its place, not by an English caption it does not have.
TEST(EnglishFile, CloseQuestionNamesNoCaptionTheButtonsLack) {
    zorvik::LangTexts texts;
    zorvik::testing_support::RecordingHost host;
    zorvik::LoadLanguage(texts, kLangFolder, "english.txt", host);
    EXPECT_TRUE(host.messages.empty());
    const std::string& question = texts.Get("soob_close");
    EXPECT_EQ(question.rfind("The data have changed!", 0), 0u) << question;
    for (const char* caption : {"(No ", "(Yes ", "Cancel"})
        EXPECT_EQ(question.find(caption), std::string::npos) << question;
}

} // namespace
