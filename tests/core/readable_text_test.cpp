#include "ui/core/readable_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavolix {
namespace {

struct TextCase {
    const char* name;
    std::string_view text;
    std::string_view readable;
};

constexpr TextCase kCases[] = {
    {"plain ASCII", "/home/user/tavolix.bmp", "/home/user/tavolix.bmp"},
    {"empty", "", ""},
    {"Cyrillic in UTF-8", "/home/Картинки/tavolix.bmp", "/home/Картинки/tavolix.bmp"},
    {"every length of sequence", "a\u00e9\u20ac\U0001F600", "a\u00e9\u20ac\U0001F600"},
    {"the highest and the lowest of each length", "\u0080\u07ff\u0800\uffff\U00010000\U0010FFFF",
     "\u0080\u07ff\u0800\uffff\U00010000\U0010FFFF"},
    {"a replacement character of its own", "\uFFFD", "\uFFFD"},
    {"a folder named in KOI8-R", "/home/\xeb\xc1\xd2\xd4\xc9\xce\xcb\xc9/tavolix.bmp",
     R"(/home/\xeb\xc1\xd2\xd4\xc9\xce\xcb\xc9/tavolix.bmp)"},
    {"a folder named in CP1251", "/home/\xca\xe0\xf0\xf2\xe8\xed\xea\xe8",
     R"(/home/\xca\xe0\xf0\xf2\xe8\xed\xea\xe8)"},
    {"a lone continuation byte", "a\x80z", R"(a\x80z)"},
    {"a sequence cut short before a letter", "\xe2\x82z", R"(\xe2\x82z)"},
    {"a sequence cut short at the end", "ab\xf0\x9f\x98", R"(ab\xf0\x9f\x98)"},
    {"an overlong slash", "\xc0\xaf", R"(\xc0\xaf)"},
    {"an overlong three-byte form", "\xe0\x80\xaf", R"(\xe0\x80\xaf)"},
    {"an overlong four-byte form", "\xf0\x82\x82\xac", R"(\xf0\x82\x82\xac)"},
    {"a surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
    {"bytes never in UTF-8", "\xf5\xfe\xff", R"(\xf5\xfe\xff)"},
    {"a stray byte between good letters", "Пол\xffе", R"(Пол\xffе)"},
};

TEST(ReadableTextTest, KeepsUtf8AndNamesEveryOtherByte) {
    for (const TextCase& c : kCases) {
        EXPECT_EQ(ReadableText(c.text), c.readable) << c.name;
    }
}

}  // namespace
}  // namespace tavolix
