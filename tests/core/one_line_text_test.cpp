#include "ui/core/one_line_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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

struct WebColorCase {
    const char* name;
    std::u16string_view pasted;
    std::u16string_view literal;
};

TEST(OneLineTextTest, AWebColourPastedWholeBecomesItsLiteral) {
    const WebColorCase cases[] = {
        {"six digits", u"#FF8000", u"$000080FF"},
        {"six digits, lower case", u"#ff8000", u"$000080FF"},
        {"six digits, mixed case", u"#fF80aB", u"$00AB80FF"},
        {"blue alone", u"#0000ff", u"$00FF0000"},
        {"black", u"#000000", u"$00000000"},
        {"white", u"#FFFFFF", u"$00FFFFFF"},
        {"three digits, each twice", u"#f80", u"$000088FF"},
        {"three digits, upper case", u"#ABC", u"$00CCBBAA"},
        {"rgb() as CSS writes it", u"rgb(255, 128, 0)", u"$000080FF"},
        {"rgb() with blanks around it", u" rgb(255, 128, 0) ", u"$000080FF"},
        {"rgb() without spaces", u"rgb(1,2,3)", u"$00030201"},
        {"rgb() with blanks around each number", u"rgb(  0 ,\t255\t, 16  )", u"$0010FF00"},
        {"RGB in upper case", u"RGB(0, 0, 255)", u"$00FF0000"},
        {"rgb in mixed case", u"Rgb(0, 0, 255)", u"$00FF0000"},
        {"a number with leading zeros", u"rgb(007, 0, 0255)", u"$00FF0007"},
        {"a line break after it, as copied from a line", u"#FF8000\n", u"$000080FF"},
        {"CR LF and tabs around it", u"\t\r\n#FF8000\r\n", u"$000080FF"},
        {"line breaks inside rgb()", u"rgb(255,\n128,\r\n0)", u"$000080FF"},
    };
    for (const WebColorCase& c : cases) {
        const auto pasted = PastedWebColor(c.pasted);
        ASSERT_TRUE(pasted.has_value()) << c.name;
        EXPECT_EQ(Narrow(pasted->text), Narrow(c.literal)) << c.name;
        EXPECT_EQ(pasted->caret, c.literal.size()) << c.name << ": the caret at the end";
    }
}

// Each goes in as it is pasted, by the one-line rules above.
TEST(OneLineTextTest, AnythingElseIsNoWebColour) {
    const std::pair<const char*, std::u16string_view> nearMisses[] = {
        {"a literal", u"$00123456"},
        {"a letter that is no hexadecimal digit", u"#GG0000"},
        {"no hash", u"123456"},
        {"eight digits", u"#FF800080"},
        {"four digits", u"#FF80"},
        {"five digits", u"#FF800"},
        {"seven digits", u"#FF80000"},
        {"two digits", u"#FF"},
        {"a hash alone", u"#"},
        {"empty", u""},
        {"blanks only", u" \t\n"},
        {"a space after the hash", u"# FF8000"},
        {"two hashes", u"##FF8000"},
        {"something after it", u"#FF8000;"},
        {"a word after it", u"#FF8000 orange"},
        {"two colours", u"#FF8000 #FF8000"},
        {"a full-width digit", u"#FF800\uFF10"},
        {"a blank that is not one of ours", u"\u00A0#FF8000"},
        {"above 255", u"rgb(256, 0, 0)"},
        {"far above 255", u"rgb(99999999999999999999, 0, 0)"},
        {"negative", u"rgb(-1, 0, 0)"},
        {"a sign", u"rgb(+1, 0, 0)"},
        {"a fraction", u"rgb(1.5, 0, 0)"},
        {"a percentage", u"rgb(50%, 0, 0)"},
        {"two numbers", u"rgb(255, 128)"},
        {"four numbers", u"rgb(255, 128, 0, 1)"},
        {"an empty number", u"rgb(255, , 0)"},
        {"a trailing comma", u"rgb(255, 128, 0,)"},
        {"separated by spaces", u"rgb(255 128 0)"},
        {"no closing parenthesis", u"rgb(255, 128, 0"},
        {"a space before the parenthesis", u"rgb (255, 128, 0)"},
        {"rgba()", u"rgba(255, 128, 0, 1)"},
        {"hsl()", u"hsl(30, 100%, 50%)"},
        {"hexadecimal inside rgb()", u"rgb(FF, 80, 00)"},
        {"something after rgb()", u"rgb(255, 128, 0);"},
        {"a colour's name", u"orange"},
    };
    for (const auto& [name, text] : nearMisses) {
        EXPECT_FALSE(PastedWebColor(text).has_value()) << name;
    }
}

}  // namespace
}  // namespace tavolix
