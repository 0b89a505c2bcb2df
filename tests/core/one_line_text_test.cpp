#include "ui/core/one_line_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavolix {
namespace {

std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};  // the cases are ASCII
}

struct CutCase {
    const char* name;
    std::u16string_view text;  // after the insertion
    std::size_t caret;         // at the end of the inserted text
    std::u16string_view kept;
    std::size_t keptCaret;
};

TEST(OneLineTextTest, KeepsTheInsertionUpToItsFirstLineBreak) {
    const CutCase cases[] = {
        {"LF ends a paste into an empty box", u"12\n", 3, u"12", 2},
        {"CR LF as one break", u"-1\r\n", 4, u"-1", 2},
        {"a lone CR", u"-1\r", 3, u"-1", 2},
        {"later lines dropped", u"1\n2\r\n3", 6, u"1", 1},
        {"what stood after the caret stays", u"ab1\n2cd", 5, u"ab1cd", 3},
        {"what stood before the insertion stays", u"$00\nFF", 6, u"$00", 3},
        {"a break first leaves nothing of the insertion", u"ab\ncd", 3, u"abcd", 2},
        {"a break after the caret cuts there", u"ab\ncd", 1, u"ab", 1},
        {"a caret past the end", u"7\n", 9, u"7", 1},
    };
    for (const CutCase& c : cases) {
        const auto cut = CutAtLineBreak(c.text, c.caret);
        ASSERT_TRUE(cut.has_value()) << c.name;
        EXPECT_EQ(Narrow(cut->text), Narrow(c.kept)) << c.name;
        EXPECT_EQ(cut->caret, c.keptCaret) << c.name;
    }
}

TEST(OneLineTextTest, LeavesTextWithoutLineBreaksAlone) {
    for (const std::u16string_view text : {u"", u"12", u"$00808080", u"a\tb", u"\u2028"}) {
        EXPECT_FALSE(CutAtLineBreak(text, text.size()).has_value()) << Narrow(text);
    }
}

}  // namespace
}  // namespace tavolix
