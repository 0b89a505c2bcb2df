// The window's handlers on fake controls: no toolkit, every property write logged in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "field/field_image_file.h"
#include "ui/core/form1_handlers.h"

namespace tavolix {
namespace {

using Log = std::vector<std::string>;

// Keeps the last caption for the checks on the end state and logs each write for the checks on
// order. The log is held by reference, so it has to outlive the fake.
class FakeCaption : public CaptionControl {
  public:
    FakeCaption(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void SetCaption(std::string_view text) override {
        caption = text;
        log_.push_back(name_ + ".Caption=" + caption);
    }
    std::string caption;

  private:
    Log& log_;
    std::string name_;
};

class FakeText : public TextControl {
  public:
    FakeText(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    [[nodiscard]] std::string Text() const override { return text; }
    // Only writes through this call are logged. A test that sets the text field directly plays the
    // user typing and leaves no entry.
    void SetText(std::string_view value) override {
        text = value;
        log_.push_back(name_ + ".Text=" + text);
    }
    std::string text;

  private:
    Log& log_;
    std::string name_;
};

class FakeTrackBar : public TrackBarControl {
  public:
    FakeTrackBar(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    [[nodiscard]] int Position() const override { return position; }
    // Moves the slider and runs no change handler. Whatever slider handlers the log shows were
    // therefore run by the code under test, not by the fake.
    void ShowPosition(int value) override {
        position = value;
        log_.push_back(name_ + ".Position=" + std::to_string(position));
    }
    // All three sliders start here, which gives the first colour: 128 * 65536 + 128 * 256 + 128 =
    // 8421504.
    int position = 128;

  private:
    Log& log_;
    std::string name_;
};

class FakeShape : public ShapeControl {
  public:
    explicit FakeShape(Log& log) : log_(log) {}
    void SetBrushColor(std::int32_t value) override {
        color = value;
        log_.push_back("Shape1.Color=" + std::to_string(value));
    }
    // Differs from the colour that FormCreate must paint, so a write that never came would show.
    std::int32_t color = 0x00FFFFFF;

  private:
    Log& log_;
};

// The handlers can only read this control and the spin box, so neither fake needs the log.
struct FakeCheck : CheckControl {
    [[nodiscard]] bool Checked() const override { return checked; }
    bool checked = false;
};

struct FakeSpin : SpinControl {
    [[nodiscard]] int Value() const override { return value; }
    int value = 20;
};

// The window's controls as they stand before FormCreate.
struct FakeForm {
    // Declared before the fakes that refer to it, so that it is built first and destroyed last. A
    // copied FakeForm would still write to the first one's log.
    Log log;
    FakeSpin spinEdit1;
    FakeCheck checkBox1;
    FakeCheck checkBox2;
    FakeShape shape1{log};
    FakeTrackBar trackBar1{log, "TrackBar1"};
    FakeTrackBar trackBar2{log, "TrackBar2"};
    FakeTrackBar trackBar3{log, "TrackBar3"};
    FakeCaption label2{log, "Label2"};
    FakeCaption label3{log, "Label3"};
    FakeCaption label4{log, "Label4"};
    FakeText edit1{log, "Edit1"};
    FakeText edit2{log, "Edit2"};
    // Comes last because it is given the controls above. Their order matters: two sliders or two
    // labels swapped here would still compile.
    Form1Handlers handlers{Form1Controls{spinEdit1, checkBox1, checkBox2, shape1, trackBar1,
                                         trackBar2, trackBar3, label2, label3, label4, edit1,
                                         edit2}};

    // The slider handlers in the order they ran: each one starts by setting its value label.
    [[nodiscard]] std::vector<std::string> HandlersRun() const {
        // The numbers are one apart: Label2 belongs to TrackBar1. A handler that runs twice is
        // listed twice, so the tests also catch needless runs.
        std::vector<std::string> run;
        for (const std::string& entry : log) {
            for (const auto& [label, handler] :
                 {std::pair{"Label2.", "TrackBar1Change"}, std::pair{"Label3.", "TrackBar2Change"},
                  std::pair{"Label4.", "TrackBar3Change"}}) {
                if (entry.starts_with(label)) {
                    run.emplace_back(handler);
                }
            }
        }
        return run;
    }

    // Edit1's texts in the order the handlers wrote them.
    [[nodiscard]] std::vector<std::string> LiteralsWritten() const {
        std::vector<std::string> written;
        for (const std::string& entry : log) {
            if (entry.starts_with("Edit1.Text=")) {
                // "Edit1.Text=" has 11 characters; what follows is the text written.
                written.push_back(entry.substr(11));
            }
        }
        return written;
    }
};

TEST(Form1HandlersTest, FormCreateFillsEveryOutputFromTheSliders) {
    FakeForm form;
    form.handlers.FormCreate();
    EXPECT_EQ(form.HandlersRun(),
              (std::vector<std::string>{"TrackBar1Change", "TrackBar2Change", "TrackBar3Change"}));
    EXPECT_EQ(form.label2.caption, "128");
    EXPECT_EQ(form.label3.caption, "128");
    EXPECT_EQ(form.label4.caption, "128");
    EXPECT_EQ(form.edit1.text, "$00808080");
    EXPECT_EQ(form.edit2.text, "8421504");
    EXPECT_EQ(form.shape1.color, 8421504);
}

// One text typed into Edit1 and all that the read command must make of it, on the way as well as
// at the end.
struct ReadCommandCase {
    std::string_view typed;
    int blue;
    int green;
    int red;
    std::vector<std::string> handlers;  // slider handlers in the order they ran
    std::vector<std::string> literals;  // Edit1's texts as each handler left it
    // The typed text itself when no slider had to move, otherwise the last literal a handler
    // wrote.
    std::string_view edit1;
    std::string_view edit2;
    // The number as read, not put together from the channels: for "$12345678" it keeps the top
    // byte, which the literal "$00345678" has lost.
    std::int32_t swatch;
};

void PrintTo(const ReadCommandCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class ReadCommandTest : public ::testing::TestWithParam<ReadCommandCase> {};

TEST_P(ReadCommandTest, SetsSlidersOneByOneThenShowsTheTypedValue) {
    const ReadCommandCase& expected = GetParam();
    FakeForm form;
    // Brings the window to its running state, with sliders at 128 and labels filled. The labels of
    // sliders that do not move are compared with what this call wrote.
    form.handlers.FormCreate();
    // Drops the entries of FormCreate, which ran all three slider handlers and would be counted
    // with those of the command.
    form.log.clear();
    form.edit1.text = expected.typed;

    form.handlers.BitBtn2Click();

    EXPECT_EQ(form.trackBar1.position, expected.blue);
    EXPECT_EQ(form.trackBar2.position, expected.green);
    EXPECT_EQ(form.trackBar3.position, expected.red);
    EXPECT_EQ(form.HandlersRun(), expected.handlers);
    // The texts in between prove that the sliders move one at a time: each literal mixes channels
    // already set with those still at 128.
    EXPECT_EQ(form.LiteralsWritten(), expected.literals);
    EXPECT_EQ(form.label2.caption, std::to_string(expected.blue));
    EXPECT_EQ(form.label3.caption, std::to_string(expected.green));
    EXPECT_EQ(form.label4.caption, std::to_string(expected.red));
    EXPECT_EQ(form.edit1.text, expected.edit1);
    EXPECT_EQ(form.edit2.text, expected.edit2);
    EXPECT_EQ(form.shape1.color, expected.swatch);
    // The typed value has the last word on the decimal box and the swatch.
    ASSERT_GE(form.log.size(), 2u);
    // Each slider handler may write these two outputs from the channels, so the command has to
    // write them after the last handler. The size check above keeps the index in range.
    EXPECT_EQ(form.log[form.log.size() - 2], "Edit2.Text=" + std::string(expected.edit2));
    EXPECT_EQ(form.log.back(), "Shape1.Color=" + std::to_string(expected.swatch));
}

// The order in which the command sets the sliders: blue, green, red.
std::vector<std::string> AllThree() {
    return {"TrackBar1Change", "TrackBar2Change", "TrackBar3Change"};
}

// For "255" blue drops to 0 and gives "$00008080", green follows with "$00000080", then red rises
// to 255 and gives "$000000FF". A slider already in place runs no handler: "$00800080" moves green
// alone, and "8421504" moves none, so the decimal text stays in Edit1. "2147483650" is read as
// 214748365, which is 0x0CCCCCCD, hence 204, 204 and 205.
INSTANTIATE_TEST_SUITE_P(
    ReadCommandCases, ReadCommandTest,
    ::testing::Values(
        ReadCommandCase{"255",
                        0,
                        0,
                        255,
                        AllThree(),
                        {"$00008080", "$00000080", "$000000FF"},
                        "$000000FF",
                        "255",
                        255},
        ReadCommandCase{"$00808080", 128, 128, 128, {}, {}, "$00808080", "8421504", 8421504},
        ReadCommandCase{"8421504", 128, 128, 128, {}, {}, "8421504", "8421504", 8421504},
        ReadCommandCase{"12abc",
                        0,
                        0,
                        12,
                        AllThree(),
                        {"$00008080", "$00000080", "$0000000C"},
                        "$0000000C",
                        "12",
                        12},
        ReadCommandCase{"-1",
                        255,
                        255,
                        255,
                        AllThree(),
                        {"$00FF8080", "$00FFFF80", "$00FFFFFF"},
                        "$00FFFFFF",
                        "-1",
                        -1},
        ReadCommandCase{"$12345678",
                        52,
                        86,
                        120,
                        AllThree(),
                        {"$00348080", "$00345680", "$00345678"},
                        "$00345678",
                        "305419896",
                        0x12345678},
        ReadCommandCase{"$00800080",
                        128,
                        0,
                        128,
                        {"TrackBar2Change"},
                        {"$00800080"},
                        "$00800080",
                        "8388736",
                        0x00800080},
        ReadCommandCase{"2147483650",
                        204,
                        204,
                        205,
                        AllThree(),
                        {"$00CC8080", "$00CCCC80", "$00CCCCCD"},
                        "$00CCCCCD",
                        "214748365",
                        214748365},
        ReadCommandCase{"abc",
                        0,
                        0,
                        0,
                        AllThree(),
                        {"$00008080", "$00000080", "$00000000"},
                        "$00000000",
                        "0",
                        0}));

struct GridCase {
    bool drawBorders;
    bool oneSideBorder;
    int cellSize;
    // Expected in both four-byte fields that the test reads from the file, since the picture is
    // square.
    std::uint32_t side;
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << "borders " << c.drawBorders << ", one side " << c.oneSideBorder << ", cell size "
        << c.cellSize;
}

class GridCommandTest : public ::testing::TestWithParam<GridCase> {
  protected:
    // Runs after a failed assertion too, so a case cannot pass on the file an earlier one left.
    // Removing a file that was never written is no error.
    void TearDown() override { std::filesystem::remove(FieldImagePath()); }
};

TEST_P(GridCommandTest, WritesTheGridOfTheBoxesAndCellSize) {
    const GridCase& expected = GetParam();
    FakeForm form;
    form.checkBox1.checked = expected.drawBorders;
    form.checkBox2.checked = expected.oneSideBorder;
    form.spinEdit1.value = expected.cellSize;

    // FormCreate is left out on purpose: the log starts empty, so any entry found at the end comes
    // from this command.
    form.handlers.BitBtn1Click();

    std::ifstream file(std::filesystem::path(FieldImagePath()), std::ios::binary);
    // Just long enough for the second field, which takes bytes 22 to 25. A shorter file fails the
    // read.
    char header[26] = {};
    ASSERT_TRUE(file.read(header, sizeof header));
    const auto at = [&](int offset) {
        std::uint32_t value = 0;
        // The lowest byte comes first in the file, so the loop starts from the highest. Without
        // the cast a byte such as 0xD3, the low byte of 211, could be sign-extended and spoil the
        // value.
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(header[offset + i]);
        }
        return value;
    };
    EXPECT_EQ(at(18), expected.side);
    EXPECT_EQ(at(22), expected.side);
    EXPECT_TRUE(form.log.empty()) << "the grid command changes nothing on the window";
}

// The sides follow n * (cell size + 1) + 1. With size 20, n is 10 without borders (211), 12 with
// them (253) and 11 for one side (232). The one-side box decides whether or not the other is
// ticked. Size 35 gives 10 * 36 + 1 = 361.
INSTANTIATE_TEST_SUITE_P(BoxStates, GridCommandTest,
                         ::testing::Values(GridCase{false, false, 20, 211},
                                           GridCase{true, false, 20, 253},
                                           GridCase{false, true, 20, 232},
                                           GridCase{true, true, 20, 232},
                                           GridCase{false, false, 35, 361}));

}  // namespace
}  // namespace tavolix
