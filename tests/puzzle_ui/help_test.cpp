// The help file in the run tree holds the topics the program opens.
#include <chm_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(HelpFile, HoldsEveryTopicTheProgramOpens) {
    std::string path = std::string(VORLITH_RUN_TREE) + "/vorlith.chm";
    chmFile* chm = chm_open(path.c_str());
    ASSERT_NE(chm, nullptr) << path;
    for (const char* topic : {"/index.htm", "/whatisavorlith.htm", "/howtoplay.htm", "/editor.htm",
                              "/pictures.htm", "/library.htm", "/options.htm"}) {
        // chm_resolve_object fills this in, and its length sizes the text buffer and the read
        // below. The assertion must therefore stop the test when a topic is absent, before the
        // length is used.
        chmUnitInfo unit;
        ASSERT_EQ(chm_resolve_object(chm, topic, &unit), CHM_RESOLVE_SUCCESS) << topic;
        std::string text(unit.length, '\0');
        ASSERT_EQ(chm_retrieve_object(chm, &unit, (unsigned char*)&text[0], 0, (LONGINT64)unit.length),
                  (LONGINT64)unit.length);
        EXPECT_NE(text.find("<title>"), std::string::npos) << topic;
        // Every link of a topic names a topic of the file.
        for (size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
            // The six characters of href=" are skipped, so the target runs up to the closing
            // quote. A link written as editor.htm becomes /editor.htm, the form in which the
            // archive names its objects; a full web address would fail here.
            size_t end = text.find('"', at + 6);
            std::string target = "/" + text.substr(at + 6, end - at - 6);
            chmUnitInfo linked;
            EXPECT_EQ(chm_resolve_object(chm, target.c_str(), &linked), CHM_RESOLVE_SUCCESS)
                << topic << " -> " << target;
        }
    }
    chm_close(chm);
}

namespace {

std::string topictext(chmFile* chm, const char* topic) {
    chmUnitInfo unit;
    if (chm_resolve_object(chm, topic, &unit) != CHM_RESOLVE_SUCCESS)
        return "";
    std::string text(unit.length, '\0');
    chm_retrieve_object(chm, &unit, (unsigned char*)&text[0], 0, (LONGINT64)unit.length);
    // Lines are joined, so that a phrase broken across lines is still found.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

// The pages say what the screen shows: the row clues on the right, the column clues below, and a
// puzzle solved only once its blank cells are marked too; every topic leads back to the contents.
TEST(HelpFile, TopicsMatchTheScreenAndLeadBackToTheContents) {
    std::string path = std::string(VORLITH_RUN_TREE) + "/vorlith.chm";
    chmFile* chm = chm_open(path.c_str());
    ASSERT_NE(chm, nullptr) << path;
    for (const char* topic : {"/whatisavorlith.htm", "/howtoplay.htm", "/editor.htm", "/pictures.htm",
                              "/library.htm", "/options.htm"}) {
        std::string text = topictext(chm, topic);
        EXPECT_NE(text.find("href=\"index.htm\""), std::string::npos) << topic << " has no contents link";
    }
    for (const char* topic : {"/index.htm", "/whatisavorlith.htm", "/howtoplay.htm"}) {
        std::string text = topictext(chm, topic);
        for (const char* wrong : {"above the columns", "above each column", "above the grid</i>"})
            EXPECT_EQ(text.find(wrong), std::string::npos) << topic << " says " << wrong;
    }
    std::string intro = topictext(chm, "/index.htm");
    EXPECT_NE(intro.find("below the columns"), std::string::npos);
    std::string play = topictext(chm, "/howtoplay.htm");
    EXPECT_NE(play.find("every blank cell is marked"), std::string::npos);
    EXPECT_NE(play.find("to the right of the grid"), std::string::npos);
    chm_close(chm);
}
