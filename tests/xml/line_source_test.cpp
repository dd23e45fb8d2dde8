// Where the universe reader's lines come from: the lines a window over the file hands
// out, however they fall against its buffer and the refills of it, the lines it
// refuses, and the one pass the reader makes over a whole file to index it. Every
// case is read from the bytes in memory and from a file on disk.
#include "editor/xml/line_source.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zv {
namespace {

// A line as a reader meets it: its line number in the file and its cleaned text.
using LsLine = std::pair<int, std::string>;

struct LsWalk {
    std::vector<LsLine> Lines;
    LineFailure Failure = LineFailure::None;
    int FailureLine = 0;
    std::string FailureText;
};

// Opens the same bytes both ways a reader can: from memory, and from a file on disk.
class LsSources {
public:
    explicit LsSources(const std::string& bytes)
    {
        memory_.Assign(bytes);
        EXPECT_TRUE(dir_.isValid());
        const QString path = dir_.filePath("lines.xml");
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        opened_ = file_.Open(path, int64_t{1} << 20).Ok();
    }
    bool Opened() const { return opened_ && file_.Size() == memory_.Size(); }
    // Calls each with both sources and a name for the messages.
    void Each(const std::function<void(const ByteSource&, const char*)>& each) const
    {
        each(memory_, "bytes");
        each(file_, "file");
    }

private:
    QTemporaryDir dir_;
    ByteSource memory_, file_;
    bool opened_ = false;
};

// Every line from the file's start, the cursor following the walk `held` lines
// behind the line asked for, so that the lines behind it are let go as a sector's
// walk lets them go (it looks a line or two ahead of its cursor).
LsWalk WalkAll(const ByteSource& source, size_t windowBytes, int held)
{
    LsWalk out;
    LineWindow w(source, windowBytes);
    w.Seek(0);
    int cursor = 0;
    w.Follow(&cursor);
    int y = 0;
    for (;; ++y) {
        cursor = std::max(0, y - held);
        if (!w.Exists(y))
            break;
        out.Lines.emplace_back(source.LineAt(w.RawOffsetOf(y)), std::string(w.L(y)));
    }
    w.Follow(nullptr);
    EXPECT_TRUE(w.L(y).empty()); // past the last line
    out.Failure = w.Failure();
    if (out.Failure == LineFailure::LongLine)
        out.FailureLine = source.LineAt(w.FailureOffset());
    out.FailureText = w.FailureText();
    return out;
}

// Numbered lines "<k>:" padded with x to len(k) bytes, each ended by sep.
std::string NumberedLines(int count, const std::function<size_t(int)>& len, const std::string& sep,
                          std::vector<LsLine>* lines)
{
    std::string text;
    for (int k = 1; k <= count; ++k) {
        std::string line = std::to_string(k) + ":";
        line.resize(std::max(line.size(), len(k)), 'x');
        text += line + sep;
        lines->emplace_back(k, line);
    }
    return text;
}

TEST(LineWindow, HandsOutTheLinesOfTheFileWhereverTheBufferCutsThem)
{
    struct Case {
        std::string name;
        std::string text;
        size_t window;
        std::vector<LsLine> lines;
        LineFailure failure = LineFailure::None;
        int failureLine = 0;
        std::string failureText = {};
        int held = 0; // lines the walk holds behind the one it asks for
    };
    std::vector<Case> cases = {
        {"empty file", "", 256, {}},
        {"only blanks, line ends and an empty comment", " \n\r\n\t\n<!---->\n  ", 256, {}},
        {"last line without an end", "a\n  bc", 256, {{1, "a"}, {2, "bc"}}},
        {"last line ended", "a\nbc\n", 256, {{1, "a"}, {2, "bc"}}},
        {"CR LF is one end, a lone CR one, LF CR two", "a\r\nb\rc\n\rd\r\n\r\ne", 256,
         {{1, "a"}, {2, "b"}, {3, "c"}, {5, "d"}, {7, "e"}}},
        {"the file ends on a CR", "a\r", 256, {{1, "a"}}},
        {"blanks trimmed, a comment cut", "\t <o t=\"3\"/> \n a<!-- b -->c \n<!-- open\n", 256,
         {{1, "<o t=\"3\"/>"}, {2, "ac"}}},
    };
    {
        // Lines of every length up to most of the buffer, so that each falls across
        // the refills of it (a few dozen bytes each) and across its end.
        Case c{"lines across the buffer's refills and its end", "", 256, {}};
        c.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\n", &c.lines);
        cases.push_back(c);
        Case crlf{"the same with CR LF, the pair split by a refill", "", 256, {}};
        crlf.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\r\n", &crlf.lines);
        cases.push_back(crlf);
        Case cr{"the same with lone CRs", "", 256, {}};
        cr.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\r", &cr.lines);
        cases.push_back(cr);
    }
    {
        // The longest line the buffer takes with its end: 255 bytes and LF in 256.
        Case c{"a line as long as the buffer holds, after lines let go", "", 256, {}};
        c.text = NumberedLines(40, [](int) { return size_t{20}; }, "\n", &c.lines);
        c.text += std::string(255, 'y') + "\n" + "z\n";
        c.lines.emplace_back(41, std::string(255, 'y'));
        c.lines.emplace_back(42, "z");
        cases.push_back(c);
    }
    {
        // One byte more does not fit: the lines before it come out, then the walk
        // stops on it, naming its line and its start.
        Case c{"a line longer than the buffer", "", 256, {}};
        c.text = NumberedLines(12, [](int) { return size_t{30}; }, "\n", &c.lines);
        const std::string longLine = "<o n=\"" + std::string(250, '7') + "\"/>";
        c.text += longLine + "\nz\n";
        c.failure = LineFailure::LongLine;
        c.failureLine = 13;
        c.failureText = longLine.substr(0, 80);
        cases.push_back(c);
        Case held = c;
        held.name = "a line longer than the buffer, met with the line before it held";
        held.held = 1;
        cases.push_back(held);
        // The same line through the default buffer is a line like any other.
        Case roomy = c;
        roomy.name = "the same through a roomy buffer";
        roomy.window = size_t{1} << 20;
        roomy.lines.emplace_back(13, longLine);
        roomy.lines.emplace_back(14, "z");
        roomy.failure = LineFailure::None;
        roomy.failureLine = 0;
        roomy.failureText.clear();
        cases.push_back(roomy);
    }
    {
        // A last line without an end is whole when the buffer holds it with a byte to
        // spare; one that fills the buffer cannot be told from a longer one, and is
        // refused rather than read in part.
        cases.push_back({"a last line without an end, one byte short of the buffer", "a\n" + std::string(255, 'q'), 256,
                         {{1, "a"}, {2, std::string(255, 'q')}}});
        Case c{"a last line without an end filling the buffer", "a\n" + std::string(256, 'q'), 256, {{1, "a"}}};
        c.failure = LineFailure::LongLine;
        c.failureLine = 2;
        c.failureText = std::string(80, 'q');
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const LsSources sources(c.text);
        ASSERT_TRUE(sources.Opened()) << c.name;
        sources.Each([&](const ByteSource& source, const char* from) {
            const LsWalk got = WalkAll(source, c.window, c.held);
            EXPECT_EQ(got.Lines, c.lines) << c.name << " (" << from << ")";
            EXPECT_EQ(got.Failure, c.failure) << c.name << " (" << from << ")";
            EXPECT_EQ(got.FailureLine, c.failureLine) << c.name << " (" << from << ")";
            EXPECT_EQ(got.FailureText, c.failureText) << c.name << " (" << from << ")";
        });
    }
}

// A sector's lines end before the next line holding a sector's type, and seeking to
// a sector already read takes up its lines where they are.
TEST(LineWindow, ASectorsLinesEndAtTheNextSector)
{
    const std::string first = "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\">\n<o t=\"2\"/>\n</o>\n";
    const std::string second = "<o id=\"1\" t=\"1\" x=\"1\" y=\"0\">\n<o t=\"3\"/>\n</o>\n";
    const std::string text = "<?xml version=\"1.0\"?>\n" + first + second + "</universe>\n";
    for (size_t window : {size_t{256}, size_t{1} << 20}) {
        const LsSources sources(text);
        ASSERT_TRUE(sources.Opened());
        sources.Each([&](const ByteSource& source, const char* from) {
            LineWindow w(source, window);
            const auto at = static_cast<int64_t>(text.find(first));
            w.Seek(at);
            EXPECT_EQ(w.L(0), "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\">") << from << " " << window;
            EXPECT_TRUE(w.BeforeLimit(2)) << from << " " << window;
            EXPECT_FALSE(w.BeforeLimit(3)) << from << " " << window;
            EXPECT_TRUE(w.Exists(3)) << from << " " << window;
            EXPECT_EQ(w.RawOffsetOf(0), at) << from << " " << window;

            const auto next = static_cast<int64_t>(text.find(second));
            w.Seek(next);
            EXPECT_EQ(w.L(0), "<o id=\"1\" t=\"1\" x=\"1\" y=\"0\">") << from << " " << window;
            EXPECT_EQ(w.RawOffsetOf(0), next) << from << " " << window;
            EXPECT_TRUE(w.BeforeLimit(3)) << from << " " << window; // no sector after it
            EXPECT_EQ(w.L(3), "</universe>") << from << " " << window;
            EXPECT_FALSE(w.Exists(4)) << from << " " << window;
            EXPECT_TRUE(w.AtLast(3)) << from << " " << window;
            EXPECT_FALSE(w.AtLast(2)) << from << " " << window;
        });
    }
}

// The pass over a whole file hands it out whole, in order, in runs of whole lines
// (the last run ends at the file's end); a buffer full without a line end stops it.
TEST(LineWindow, PassHandsOutTheWholeFileInRunsOfWholeLines)
{
    struct Case {
        const char* name;
        std::string text;
        size_t window;
        bool ok;
        int runs; // how many runs of bytes, when read
    };
    std::vector<LsLine> unused;
    const std::string many = NumberedLines(200, [](int k) { return static_cast<size_t>(k * 13 % 90); }, "\n", &unused);
    const Case cases[] = {
        {"empty file", "", 256, true, 1},
        {"one line without an end", "abc", 256, true, 1},
        {"within one buffer", many, size_t{1} << 20, true, 1},
        {"through a small buffer", many, 256, true, -1},
        {"through a small buffer, no end at the end", many + "tail", 256, true, -1},
        {"a line longer than the buffer", many + std::string(400, 'q') + "\n", 256, false, 0},
    };
    for (const Case& c : cases) {
        const LsSources sources(c.text);
        ASSERT_TRUE(sources.Opened()) << c.name;
        sources.Each([&](const ByteSource& source, const char* from) {
            LineWindow w(source, c.window);
            std::string whole;
            int runs = 0;
            bool cut = false; // a run ended inside a line
            const bool ok = w.PassBlocks([&](char* data, size_t n, int64_t at) {
                EXPECT_EQ(at, static_cast<int64_t>(whole.size())) << c.name << " (" << from << ")";
                cut = cut || (n > 0 && data[n - 1] != '\n' && at + static_cast<int64_t>(n) < source.Size());
                whole.append(data, n);
                ++runs;
            });
            EXPECT_EQ(ok, c.ok) << c.name << " (" << from << ")";
            EXPECT_FALSE(cut) << c.name << " (" << from << ")";
            if (c.ok) {
                EXPECT_EQ(whole, c.text) << c.name << " (" << from << ")";
                if (c.runs > 0)
                    EXPECT_EQ(runs, c.runs) << c.name << " (" << from << ")";
                else
                    EXPECT_GT(runs, static_cast<int>(c.text.size() / 256)) << c.name << " (" << from << ")";
                EXPECT_EQ(w.Failure(), LineFailure::None) << c.name << " (" << from << ")";
                // The window still hands out the lines after the pass.
                w.Seek(0);
                EXPECT_EQ(w.Exists(0), !c.text.empty()) << c.name << " (" << from << ")";
            } else {
                EXPECT_EQ(w.Failure(), LineFailure::LongLine) << c.name << " (" << from << ")";
                EXPECT_EQ(whole, many) << c.name << " (" << from << ")"; // the lines before it were handed out
            }
        });
    }
}

} // namespace
} // namespace zv
